#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/sequence.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

// A sprite that fades in, drifts to a target, fades out and starts over.
class AnimLocalMoveAndFade final : public eng::Component {
 public:
  eng::Vec2 TargetPos{};
  int Loops = -1;
  float TargetFadeA = 1;
  bool IsAutoPlay = true;
  float Delay = 1;
  float FadeDuration = 0.5f;
  float MoveDuration = 10;

  void PlayAnim();
  // For the template editor: the object's own position becomes the target.
  void FillTargetPos();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  eng::Handle<eng::SpriteRenderer> sprite_;
  eng::Sequence seq_;
};

}  // namespace game
