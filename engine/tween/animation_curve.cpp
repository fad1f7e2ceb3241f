/*
 * Sorts the keys by time once, so that each evaluation can find the two keys around a time by
 * binary search and blend their values.
 */
#include "engine/tween/animation_curve.hpp"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool smooth) : keys_(std::move(keys)), smooth_(smooth) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // With t strictly between the first and last times, the result is neither begin() nor end(), so
  // both neighbours exist.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  float u = span > 0 ? (t - lo->time) / span : 1;
  if (smooth_) u = u * u * (3 - 2 * u);
  return lo->value + (hi->value - lo->value) * u;
}

}  // namespace eng
