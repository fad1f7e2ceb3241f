/*
 * Registers the drum's four layers and their collision masks, taking the ball layer's name as the
 * sign that this was already done.
 */
#include "game/lottery/drum/drum_layers.hpp"

#include "engine/physics/physics2d.hpp"

namespace game {

void DrumLayers::Setup(eng::Engine& engine) {
  auto& layers = eng::Physics2D::of(engine).layers();
  if (layers.index(kBall) == kBallIndex) return;
  layers.define(kBallIndex, kBall);
  layers.define(kRewardBallIndex, kRewardBall);
  layers.define(kBlockIndex, kBlock);
  layers.define(kRodIndex, kRod);
  const auto in = eng::LayerMask::of(kBallIndex) | eng::LayerMask::of(kBlockIndex) | eng::LayerMask::of(kRodIndex);
  // Ball against wall and ball against rod are entered from both sides; wall and rod ignore each
  // other.
  layers.setCollisionMask(kBallIndex, in);
  layers.setCollisionMask(kBlockIndex, eng::LayerMask::of(kBallIndex));
  layers.setCollisionMask(kRodIndex, eng::LayerMask::of(kBallIndex));
  layers.setCollisionMask(kRewardBallIndex, eng::LayerMask::of(kRewardBallIndex));
}

}  // namespace game
