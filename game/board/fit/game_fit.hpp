#pragma once
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/args.hpp"

namespace eng {
class Camera;
}

namespace game {

class IGameFit {
 public:
  virtual ~IGameFit() = default;
};

// Fits the cameras to the screen once: screens narrower than 9:16 widen the main camera so that
// the whole board width stays in view; others leave it to the background's camera.
class GameFitController final : public IGameFit {
 public:
  static constexpr float kReferenceSize = 12;
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;
  static constexpr float kReferenceAspect = 0.5625f;

  explicit GameFitController(const fw::Args& args);

  // The orthographic size that shows the board's width on a w x h screen.
  static float FitSize(int width, int height) { return static_cast<float>(height) / width * 1080.0f / 200.0f; }

 private:
  void fit();
  eng::Handle<eng::GameObject> camera_;
  eng::Handle<eng::GameObject> background_;
  eng::Handle<eng::Camera> mainCamera_;
  eng::Handle<eng::Camera> backgroundCamera_;
};

}  // namespace game
