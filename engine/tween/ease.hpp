#pragma once

namespace eng {

// Shapes of progress over a tween's time. `evaluateEase` maps linear progress in [0, 1] to eased
// progress; Back and Elastic overshoot outside [0, 1] on purpose.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// `t` is clamped to [0, 1]; every ease gives 0 at 0 and 1 at 1.
float evaluateEase(Ease ease, float t);

}  // namespace eng
