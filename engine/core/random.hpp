#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one random source of the engine. Seeded, so a seeded run repeats exactly.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value();
  std::uint64_t next() { return gen_(); }
  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
