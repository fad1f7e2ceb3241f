/*
 * Sets the start pose for the move and rotate types before the base class is enabled, so the base
 * begins from that pose.
 */
#include "game/board/bg/tween_animation_custom.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void TweenAnimationCustom::onEnable() {
  if (Ex.IsUseFrom) {
    auto& t = transform();
    switch (animationType) {
      case eng::TweenAnimationType::Move: t.setPosition(Ex.From); break;
      case eng::TweenAnimationType::LocalMove: t.setLocalPosition(Ex.From); break;
      // Rotation is one angle here: only z of From counts.
      case eng::TweenAnimationType::Rotate: t.setRotation(Ex.From.z); break;
      case eng::TweenAnimationType::LocalRotate: t.setLocalRotation(Ex.From.z); break;
      default: break;
    }
  }
  eng::TweenAnimation::onEnable();
}

}  // namespace game
