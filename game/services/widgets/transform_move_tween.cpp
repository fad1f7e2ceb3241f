/*
 * Moves a transform in legs between two local positions. The first Begin fixes the end points
 * through prepare, then a leg starts; its completion either finishes the move or, with PingPong,
 * starts the opposite leg.
 */
#include "game/services/widgets/transform_move_tween.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"

namespace game {

eng::Transform* TransformMoveTween::target() const {
  if (auto* t = Target.get()) return &t->transform();
  return &transform();
}

void TransformMoveTween::prepare() {
  prepared_ = true;
  eng::Transform* t = target();
  if (!t) {
    eng::Log::error("TransformMoveTween on {} has no target", gameObject().name());
    valid_ = false;
    return;
  }
  // AutoOrigin starts from where the object stands and switches the other two modes off, so the
  // move runs once and ends at To.
  if (AutoOrigin) {
    PingPong = false;
    AutoTarget = false;
    origin_ = t->localPosition();
  } else {
    t->setLocalPosition(From);
    origin_ = From;
  }
  target_ = AutoTarget ? t->localPosition() : To;
  valid_ = true;
}

void TransformMoveTween::Begin() {
  if (Playing()) return;
  if (!prepared_) prepare();
  if (!valid_) return;
  // Equal ends finish at once, without a tween or the initial delay.
  if (*origin_ == *target_) {
    finish();
    return;
  }
  forward_ = true;
  leg(true, DelayBefore);
}

void TransformMoveTween::leg(bool forward, float delay) {
  eng::Transform* t = target();
  t->setLocalPosition(forward ? *origin_ : *target_);
  tween_ = eng::tween::localMove(*t, forward ? *target_ : *origin_, Duration).setEase(Ease).setDelay(delay);
  tween_.linkTo(gameObject());
  tween_.onComplete([this] {
    if (!PingPong) {
      finish();
      return;
    }
    forward_ = !forward_;
    // The flag has already flipped: a return leg waits PongDelay, a repeated forward leg
    // PingPongDelay.
    leg(forward_, forward_ ? PingPongDelay : PongDelay);
  });
}

void TransformMoveTween::finish() {
  if (OnFinished) OnFinished();
}

void TransformMoveTween::Stop() {
  tween_.kill();
  tween_ = {};
  forward_ = false;
  if (OnStopped) OnStopped();
}

}  // namespace game
