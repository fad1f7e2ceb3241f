/*
 * Plays a looping sequence on one object: fade in, move to the target, fade out. The sprite is
 * looked up in start, and PlayAnim builds the sequence from the public fields, so changed fields
 * take effect at the next call.
 */
#include "game/board/bg/anim_local_move_and_fade.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void AnimLocalMoveAndFade::start() {
  sprite_ = gameObject().getComponent<eng::SpriteRenderer>();
  if (IsAutoPlay) PlayAnim();
}

void AnimLocalMoveAndFade::onDestroy() { seq_.kill(); }

void AnimLocalMoveAndFade::FillTargetPos() {
  const eng::Vec3 p = transform().localPosition();
  TargetPos = {p.x, p.y};
}

void AnimLocalMoveAndFade::PlayAnim() {
  seq_.kill();
  seq_ = eng::tween::sequence();
  auto* sprite = sprite_.get();
  // Without a sprite both fades drop out and the move alone remains.
  if (sprite) seq_.append(eng::tween::fade(*sprite, TargetFadeA, FadeDuration).setEase(eng::Ease::Linear));
  seq_.append(eng::tween::localMove(transform(), {TargetPos.x, TargetPos.y, 0}, MoveDuration).setEase(eng::Ease::Linear));
  if (sprite) seq_.append(eng::tween::fade(*sprite, 0.0f, FadeDuration).setEase(eng::Ease::Linear));
  // Restart puts the object back at its first position for each round; with the default times a
  // round is 0.5 + 10 + 0.5 = 11 s.
  seq_.setLoops(Loops, eng::LoopType::Restart).setDelay(Delay).linkTo(gameObject());
}

}  // namespace game
