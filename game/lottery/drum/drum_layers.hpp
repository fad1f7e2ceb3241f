#pragma once

namespace eng {
class Engine;
}

namespace game {

// The physics layers of the drawing drum. The drum lives on the lottery screen, in the same
// physics world as the board, so its layers touch only each other: a drum ball never meets a
// board ball.
struct DrumLayers {
  static constexpr const char* kBall = "UIBall";              // a ball in or out of the drum
  static constexpr const char* kRewardBall = "UIRewardBall";  // a pulled ball and the tray it lands on
  static constexpr const char* kBlock = "UIBlock";            // the drum wall and bottom
  static constexpr const char* kRod = "UIRod";                // the stirring rod
  static constexpr int kBallIndex = 24;
  static constexpr int kRewardBallIndex = 25;
  static constexpr int kBlockIndex = 26;
  static constexpr int kRodIndex = 27;

  // Names the layers and sets their collisions (once per engine; later calls change nothing).
  static void Setup(eng::Engine& engine);
};

}  // namespace game
