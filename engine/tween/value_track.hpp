#pragma once
// The tracks behind value tweens and shakes. Private to engine/tween.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween_node.hpp"

namespace eng::detail {

template <class V>
struct TrackMath {
  static V add(V a, V b) { return a + b; }
  static V sub(V a, V b) { return a - b; }
  static V scale(V v, double s) { return v * static_cast<float>(s); }
  static float length(V v) { return v.length(); }
};

template <>
struct TrackMath<float> {
  static float add(float a, float b) { return a + b; }
  static float sub(float a, float b) { return a - b; }
  static float scale(float v, double s) { return static_cast<float>(v * s); }
  static float length(float v) { return std::fabs(v); }
};

template <>
struct TrackMath<Color> {
  static Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color scale(Color v, double s) {
    float f = static_cast<float>(s);
    return {v.r * f, v.g * f, v.b * f, v.a * f};
  }
  static float length(Color v) { return std::sqrt(v.r * v.r + v.g * v.g + v.b * v.b + v.a * v.a); }
};

// From the value at the start to an end value (absolute, or an offset when relative).
template <class V>
class ValueTrack final : public Track {
  using M = TrackMath<V>;

 public:
  ValueTrack(std::function<V()> get, std::function<void(V)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), param_(end) {}

  void capture(bool relative) override {
    start_ = get_();
    end_ = relative ? M::add(start_, param_) : param_;
    change_ = M::sub(end_, start_);
  }
  void reverse(bool relative) override {
    end_ = get_();
    start_ = relative ? M::add(end_, param_) : param_;
    change_ = M::sub(end_, start_);
    set_(start_);
  }
  void apply(float eased, int loop, bool incremental) override {
    const double k = incremental ? loop : 0;
    // The exact ends are written as given, not recomputed through the change.
    if (k == 0 && eased == 1.0f)
      set_(end_);
    else if (k == 0 && eased == 0.0f)
      set_(start_);
    else
      set_(M::add(start_, M::scale(change_, eased + k)));
  }
  float distance() const override { return M::length(change_); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V param_;
  V start_{};
  V end_{};
  V change_{};
};

// A path of offsets from the value at the start, walked at even steps; the last offset is zero,
// so the value ends where it began.
template <class V>
class OffsetPathTrack final : public Track {
  using M = TrackMath<V>;

 public:
  OffsetPathTrack(std::function<V()> get, std::function<void(V)> set, std::vector<V> points)
      : get_(std::move(get)), set_(std::move(set)), points_(std::move(points)) {}

  void capture(bool) override { base_ = get_(); }
  void reverse(bool) override {}
  void apply(float eased, int, bool) override {
    if (points_.empty()) {
      set_(base_);
      return;
    }
    const double x = std::clamp(static_cast<double>(eased), 0.0, 1.0) * static_cast<double>(points_.size());
    const std::size_t k = std::min(static_cast<std::size_t>(x), points_.size() - 1);
    const double f = x - static_cast<double>(k);
    const V a = k == 0 ? V{} : points_[k - 1];
    set_(M::add(base_, M::add(a, M::scale(M::sub(points_[k], a), f))));
  }
  float distance() const override { return 0; }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  std::vector<V> points_;
  V base_{};
};

}  // namespace eng::detail
