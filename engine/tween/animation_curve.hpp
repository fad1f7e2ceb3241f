#pragma once
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
};

// A value over time through keyframes: between two keys it follows a straight line, or with
// `smooth` an ease in and out. Before the first key and after the last it holds their values.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, bool smooth = false);
  static AnimationCurve linear(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0}, {t1, v1}}); }

  float evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;  // by time
  bool smooth_ = false;
};

}  // namespace eng
