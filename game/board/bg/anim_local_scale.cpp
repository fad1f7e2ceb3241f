/*
 * Scales the object to TargetScale in a loop whose type decides whether it jumps back or returns
 * smoothly. PlayAnim reads the fields when called and replaces a running sequence.
 */
#include "game/board/bg/anim_local_scale.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"

namespace game {

void AnimLocalScale::start() {
  if (IsAutoPlay) PlayAnim();
}

void AnimLocalScale::onDestroy() { seq_.kill(); }

void AnimLocalScale::PlayAnim() {
  seq_.kill();
  seq_ = eng::tween::sequence();
  seq_.append(eng::tween::scale(transform(), TargetScale, Duration).setEase(Ease));
  seq_.setLoops(Loops, LoopType).setDelay(Delay).linkTo(gameObject());
}

}  // namespace game
