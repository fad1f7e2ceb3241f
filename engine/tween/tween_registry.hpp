#pragma once
// The slots that handles point into, the list of top-level tweens and their per-frame pass.
// Private to engine/tween.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_node.hpp"

namespace eng {
class Engine;
}

namespace eng::detail {

struct TweenRegistry : std::enable_shared_from_this<TweenRegistry> {
  explicit TweenRegistry(Engine& e);

  struct Slot {
    std::shared_ptr<TweenNode> node;
    std::uint32_t gen = 0;
    bool endedComplete = false;  // how the last node of this generation ended
  };

  Engine& engine;
  TweenSettings settings;
  std::vector<Slot> slots;
  std::deque<std::uint32_t> freeSlots;            // oldest first, so a stale handle's outcome lasts long
  std::vector<std::shared_ptr<TweenNode>> roots;  // top-level nodes in creation order
  std::size_t liveTweens = 0;
  std::size_t liveSequences = 0;
  bool warnedTweens = false;
  bool warnedSequences = false;
  bool updating = false;
  bool shutDown = false;
  double lastRealtime = 0;

  std::shared_ptr<TweenNode> create(NodeKind kind);
  std::shared_ptr<TweenNode> createTweener(std::unique_ptr<Track> track, float duration, Object* target);
  std::shared_ptr<TweenNode> find(std::uint32_t slot, std::uint32_t gen) const;
  const Slot* slotOf(std::uint32_t slot, std::uint32_t gen) const;
  void release(TweenNode& n);
  // Every live node, nested ones included, in slot order.
  std::vector<std::shared_ptr<TweenNode>> liveNodes() const;
  void update();
  void killEverything();
};

// Builds handles and reaches the node behind one.
struct TweenAccess {
  template <class H>
  static H make(const std::shared_ptr<TweenNode>& n) {
    H h;
    TweenRef& r = h;
    r.reg_ = n->reg->weak_from_this();
    r.slot_ = n->slot;
    r.gen_ = n->gen;
    return h;
  }
  static std::shared_ptr<TweenNode> lock(const TweenRef& r);
  // The slot of a handle, also after its node has ended; null for a stale or foreign handle.
  static const TweenRegistry::Slot* slot(const TweenRef& r, std::shared_ptr<TweenRegistry>& keep);
};

}  // namespace eng::detail
