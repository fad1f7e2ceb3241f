#pragma once
#include "engine/core/math.hpp"
#include "engine/tween/tween_animation.hpp"

namespace game {

// A template tween animation that can start from a fixed pose each time it is enabled.
class TweenAnimationCustom final : public eng::TweenAnimation {
 public:
  struct TweenAnimationEx {
    eng::Vec3 From{};
    bool IsUseFrom = false;
  };
  TweenAnimationEx Ex;

 protected:
  void onEnable() override;
};

}  // namespace game
