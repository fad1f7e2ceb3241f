#pragma once

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

// The drawing drum in UI units (a 900 x 1100 area): the wall, a ring of 400 units inside radius
// with a gap at the bottom plugged by the bottom piece, the exit below the gap, the two-bladed
// rod, the ball parents, the template ball and the tray on which pulled balls land.
struct DrumShape {
  static constexpr float kInnerRadius = 400;
  static constexpr float kWallThickness = 40;
  static constexpr float kGapDegrees = 22;
  static constexpr float kCentreY = 120;
};

eng::GameObject* buildDrum(eng::Engine& e, eng::Transform* parent);
// One ball of the drum (also the template ball's form).
eng::GameObject* buildDrumBall(eng::Engine& e, eng::Transform* parent);

}  // namespace game
