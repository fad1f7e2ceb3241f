/*
 * Computes the offsets from rest that shakes and punches pass through. Each list has as many
 * points as the swing rate times the duration, rounded down, and ends in zero so the motion
 * returns to rest.
 */
#include "engine/tween/shake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"

namespace eng::detail {
namespace {

int swingCount(int vibrato, float duration) {
  // At least 2 points leave one swing plus the return, and keep the divisor n - 1 in the fade
  // above zero. A rate of 10 over 0.25 seconds gives 2.
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * std::max(0.0f, duration)));
}

// Strength of swing i of n - 1 swings (the n-th point is the return to rest).
float swingStrength(float strength, int i, int n, bool fade) {
  if (!fade) return strength;
  // With n = 5 the four swings have 1, 0.75, 0.5 and 0.25 of the strength.
  return strength * (1.0f - static_cast<float>(i) / static_cast<float>(n - 1));
}

}  // namespace

std::vector<Vec3> shakeOffsets(Random& random, float duration, const ShakeDef& def) {
  const int n = swingCount(def.vibrato, duration);
  const float spread = std::clamp(def.randomness, 0.0f, 180.0f);
  std::vector<Vec3> out;
  out.reserve(static_cast<std::size_t>(n));
  float angle = random.range(0.0f, 360.0f);
  for (int i = 0; i < n - 1; ++i) {
    // Each swing heads roughly back across the rest point, turned by up to `spread` degrees.
    if (i > 0) angle += 180.0f + random.range(-spread, spread);
    const float s = swingStrength(def.strength, i, n, def.fadeOut);
    const float r = angle * kDegToRad;
    out.emplace_back(std::cos(r) * s, std::sin(r) * s, 0.0f);
  }
  out.emplace_back(0.0f, 0.0f, 0.0f);
  return out;
}

std::vector<float> shakeAngles(Random& random, float duration, const ShakeDef& def) {
  const int n = swingCount(def.vibrato, duration);
  const float spread = std::clamp(def.randomness, 0.0f, 180.0f) / 180.0f;
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(n));
  float side = random.value() < 0.5f ? -1.0f : 1.0f;
  for (int i = 0; i < n - 1; ++i) {
    const float s = swingStrength(def.strength, i, n, def.fadeOut);
    // Randomness only weakens a swing: at 90, spread is 0.5 and each swing keeps between half and
    // all of its strength.
    out.push_back(side * s * (1.0f - random.range(0.0f, spread)));
    side = -side;
  }
  out.push_back(0.0f);
  return out;
}

std::vector<float> punchAngles(float degrees, float duration, const PunchDef& def) {
  const int n = swingCount(def.vibrato, duration);
  const float back = std::clamp(def.elasticity, 0.0f, 1.0f);
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n - 1; ++i) {
    const float s = swingStrength(degrees, i, n, true);
    // For 30 degrees, elasticity 0.5 and n = 5 the angles are 30, -11.25, 15, -3.75 and 0.
    out.push_back(i % 2 == 0 ? s : -s * back);
  }
  out.push_back(0.0f);
  return out;
}

}  // namespace eng::detail
