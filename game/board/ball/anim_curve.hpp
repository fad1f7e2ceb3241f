#pragma once
#include "engine/core/component.hpp"
#include "engine/tween/animation_curve.hpp"

namespace game {

// A curve that a template sets for a hole's move; the component only carries it.
class AnimCurve final : public eng::Component {
 public:
  eng::AnimationCurve CurveHoleMove = eng::AnimationCurve::linear(0, 0, 1, 1);
};

}  // namespace game
