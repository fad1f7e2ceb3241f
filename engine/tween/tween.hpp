#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/task.hpp"
#include "engine/core/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_id.hpp"

namespace eng {

class Object;

namespace detail {
struct TweenNode;
struct TweenRegistry;
struct TweenAccess;
}  // namespace detail

// How a tween with several loops goes on at the end of each: back to its start, back and forth,
// or on from where the last loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// A reference to a tween or a sequence: a slot of the tween manager and the slot's generation.
// It stays safe to use after the tween has ended or the engine has gone: it then reports the
// tween inactive and every call on it does nothing. Copies refer to the same tween.
class TweenRef {
 public:
  TweenRef() = default;

  // Alive: neither completed nor killed. A tween inside a sequence lives as long as the sequence.
  bool isActive() const;
  // Alive, not paused and not yet complete (a tween still in its delay is playing).
  bool isPlaying() const;
  // Seconds of one loop, delay excluded; 0 when the tween is gone.
  float duration() const;
  explicit operator bool() const { return isActive(); }

  // Ends the tween. With `complete` it first jumps to its end and runs its onComplete. onKill
  // runs either way, unless the tween's target or owner has been destroyed.
  void kill(bool complete = false) const;
  // Pausing and playing a tween inside a sequence does nothing: its sequence drives it.
  void pause() const;
  void play() const;

  // Completes when the tween completes. When it is killed before (explicitly, because its target
  // or owner was destroyed, or because the engine shut down), the task fails with
  // OperationCanceled, the engine's usual end of a cancelled wait: an awaiting routine stops there
  // unless it catches it. On a tween that has already ended the task is finished at once (success
  // when the tween is known to have completed).
  Task<void> awaitCompletion() const;

  friend bool operator==(const TweenRef& a, const TweenRef& b) {
    return a.slot_ == b.slot_ && a.gen_ == b.gen_ && !a.reg_.owner_before(b.reg_) && !b.reg_.owner_before(a.reg_);
  }

 protected:
  enum class Callback { Start, Update, StepComplete, Complete, Kill };
  void setEaseImpl(Ease e);
  void setDelayImpl(float seconds);
  void setLoopsImpl(int count, LoopType type);
  void setIdImpl(TweenId id);
  void setTargetImpl(Object& target);
  void linkToImpl(Object& owner);
  void setTimeScaleImpl(float scale);
  void setUpdateImpl(TimeBase base);
  void setCallbackImpl(Callback which, std::function<void()> fn);

 private:
  friend struct detail::TweenAccess;
  std::weak_ptr<detail::TweenRegistry> reg_;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;  // slots start at generation 1, so a default handle matches nothing
};

// The settings that tweens and sequences share, each returning the handle for chaining.
template <class Self>
class TweenOps : public TweenRef {
 public:
  Self& setEase(Ease e) { setEaseImpl(e); return self(); }
  // Seconds to wait before the first loop; inside a sequence it shifts the tween's place.
  Self& setDelay(float seconds) { setDelayImpl(seconds); return self(); }
  // `count` loops in all; -1 loops forever (inside a sequence, forever counts as once).
  Self& setLoops(int count, LoopType type = LoopType::Restart) { setLoopsImpl(count, type); return self(); }
  Self& setId(TweenId id) { setIdImpl(std::move(id)); return self(); }
  // The object the tween acts on: killTarget finds it by this, and the tween dies with it.
  Self& setTarget(Object& target) { setTargetImpl(target); return self(); }
  // Ties the tween to an owner's life without making it the target: when the owner is destroyed
  // the tween is killed without running any callback.
  Self& linkTo(Object& owner) { linkToImpl(owner); return self(); }
  Self& setTimeScale(float scale) { setTimeScaleImpl(scale); return self(); }
  // The clock that drives the tween: game time (scaled, the default), unscaled or real time.
  Self& setUpdate(TimeBase base) { setUpdateImpl(base); return self(); }

  // Once, when the tween first starts after its delay.
  Self& onStart(std::function<void()> fn) { setCallbackImpl(Callback::Start, std::move(fn)); return self(); }
  // Each time the tween has moved.
  Self& onUpdate(std::function<void()> fn) { setCallbackImpl(Callback::Update, std::move(fn)); return self(); }
  // At the end of every loop, the last one included.
  Self& onStepComplete(std::function<void()> fn) { setCallbackImpl(Callback::StepComplete, std::move(fn)); return self(); }
  Self& onComplete(std::function<void()> fn) { setCallbackImpl(Callback::Complete, std::move(fn)); return self(); }
  // When the tween ends for any reason other than the destruction of its target or owner.
  Self& onKill(std::function<void()> fn) { setCallbackImpl(Callback::Kill, std::move(fn)); return self(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A tween of one value from its present state to an end value.
class Tween final : public TweenOps<Tween> {
 public:
  Tween() = default;
  // The end value is an offset from the value at the start.
  Tween& setRelative(bool on = true);
  // Swaps the ends: the value jumps to the given end now and tweens back to where it was.
  Tween& from();
  // The duration given at creation is a speed (units per second); the duration follows from the
  // distance at the start. Ignored inside a sequence.
  Tween& setSpeedBased(bool on = true);
};

}  // namespace eng
