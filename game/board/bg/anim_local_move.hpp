#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace game {

// A flyer that crosses from a start to a target in its parent's space, on a height curve.
class AnimLocalMove final : public eng::Component {
 public:
  struct MainData {
    bool IsFristNotApplyStartPos = false;  // the first play starts from where the object stands
    eng::Vec2 StartPos{}, TargetPos{};
    float Duration = 80;  // seconds for the whole way
    bool IsAutoPlay = true;
    float Delay = 0;
    int Loops = -1;  // -1: plays again at each arrival
    eng::Ease XMoveEase = eng::Ease::Linear;
  };
  struct YData {
    std::vector<eng::AnimationCurve> Curves;
    bool IsRanCurve = false;
    bool IsRanStartY = true;
    bool IsRanTargetY = true;
    eng::AnimationCurve Curve;  // the one in use, chosen by ChooseCurve
  };

  bool IsApplyYData = true;
  MainData _MainData;
  YData _YData;

  void PlayAnim();
  bool IsAnimPlaying() const { return moveTween_.isPlaying(); }

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void ChooseCurve(YData& data);

  eng::Tween moveTween_;
  bool playedOnce_ = false;
};

}  // namespace game
