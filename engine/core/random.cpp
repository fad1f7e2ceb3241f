#include "engine/core/random.hpp"

namespace eng {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 24 random bits give every float step of [0,1] with equal weight, both ends included.
  float t = static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace eng
