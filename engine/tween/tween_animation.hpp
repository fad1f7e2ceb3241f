#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace eng {

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale };

// A tween described by values on a component, as an object template sets them: it builds its tween
// when it starts (playing at once with `autoPlay`), plays it again from the start whenever the
// object is enabled again, and pauses it while the object is disabled. Rotations are degrees
// about z, the z of `endValue`.
class TweenAnimation : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::LocalMove;
  Vec3 endValue{};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;

  void play();
  void pause();
  // Kills the running tween and builds it again from the current pose.
  void restart();
  bool isPlaying() const { return tween_.isPlaying(); }
  const Tween& tween() const { return tween_; }

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void createTween();
  Tween tween_;
  bool started_ = false;
};

}  // namespace eng
