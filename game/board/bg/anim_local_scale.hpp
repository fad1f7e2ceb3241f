#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"

namespace game {

// A looping scale: a glow that breathes, a sun that pulses.
class AnimLocalScale final : public eng::Component {
 public:
  eng::Vec3 TargetScale{1, 1, 1};
  int Loops = -1;
  eng::LoopType LoopType = eng::LoopType::Restart;
  eng::Ease Ease = eng::Ease::Linear;
  float Delay = 0;
  float Duration = 1;
  bool IsAutoPlay = true;

  void PlayAnim();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  eng::Sequence seq_;
};

}  // namespace game
