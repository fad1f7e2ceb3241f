#pragma once
// The tween manager's own state of one tween or sequence and the timeline logic that moves it.
// Private to engine/tween: the public face is the handle in tween.hpp.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_id.hpp"

namespace eng::detail {

struct TweenRegistry;

// What a tween changes: it reads the value at the start and writes eased values.
class Track {
 public:
  virtual ~Track() = default;
  // Reads the start value; a relative end becomes the start plus the end.
  virtual void capture(bool relative) = 0;
  // The present value becomes the end and the given end the start, which is applied at once.
  virtual void reverse(bool relative) = 0;
  // `eased` is the eased progress of loop `loop` (0 based).
  virtual void apply(float eased, int loop, bool incremental) = 0;
  // Length of the change, for speed-based durations; valid after capture.
  virtual float distance() const = 0;
};

enum class NodeKind { Tweener, Sequence };
enum class KillMode {
  Silent,    // the target or owner is gone, or the engine is shutting down: no callbacks at all
  Normal,    // onKill runs
  Complete,  // jump to the end, onComplete, then onKill
};

struct TweenNode;

struct SequenceItem {
  std::shared_ptr<TweenNode> node;  // null for a callback
  std::function<void()> callback;
  double at = 0;
};

struct TweenNode {
  static constexpr double kEndless = std::numeric_limits<double>::infinity();

  NodeKind kind = NodeKind::Tweener;
  TweenRegistry* reg = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t gen = 0;
  TweenNode* parent = nullptr;  // the sequence that owns this node; it outlives its children
  std::int64_t createdFrame = 0;

  // --- settings
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float timeScale = 1;
  TimeBase base = TimeBase::Game;
  bool relative = false;
  bool speedBased = false;
  bool reversed = false;  // from() has been applied
  TweenId id;
  Handle<Object> target;
  bool hasTarget = false;
  std::vector<Handle<Object>> links;
  // Registrations on the destroy tokens of the target and owners, dropped when the node ends.
  std::vector<std::pair<CancellationToken, std::uint64_t>> watches;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::shared_ptr<TaskState<void>> completion;  // made when someone awaits

  // --- state
  bool dead = false;
  bool paused = false;
  bool initialized = false;  // start values read
  bool applied = false;      // a value has been written since initialisation
  bool startFired = false;
  bool complete = false;  // at the end of its last loop (a nested node can be rewound)
  bool completedOnce = false;
  bool delayDone = false;
  double elapsedDelay = 0;
  double pos = 0;  // seconds since the start of the first loop

  // --- tweener
  std::unique_ptr<Track> track;

  // --- sequence
  std::vector<SequenceItem> items;
  double lastInsert = 0;
  double timeline = 0;  // position on the timeline applied last
  double cursor = -1;   // furthest position passed forward in this loop (-1: loop not begun)

  double fullDuration() const {
    if (duration <= 0) return 0;
    return loops < 0 ? kEndless : duration * loops;
  }
  // The target or an owner has been destroyed (or is being destroyed right now).
  bool orphaned() const;
  // Touched by a timeline since creation: too late to change its shape or to nest it.
  bool started() const { return initialized || elapsedDelay > 0 || parent != nullptr; }
};

// Moves a node to `to` seconds since its start (delay excluded). A forward move fires the
// node's callbacks when `fire`; a backward move never does.
void goTo(TweenNode& n, double to, bool fire, bool forward);
// Advances a top-level node by `dt` seconds of its clock.
void advance(TweenNode& n, double dt);
void killNode(TweenNode& n, KillMode mode);
// Makes `o` the node's target (an earlier target stays an owner: its setter may reach it) or
// one more owner; either way the node is killed silently the moment `o` begins to be destroyed.
void setTarget(TweenNode& n, Object& o);
void addOwner(TweenNode& n, Object& o);

}  // namespace eng::detail
