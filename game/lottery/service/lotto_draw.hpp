#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace game {

// Drawn numbers: five distinct normal numbers of 0..59 in the order drawn, then the lucky number
// of 0..29 (which may equal a normal one).
struct LottoNumbers {
  std::array<std::int32_t, 5> normals{};
  std::int32_t color = 0;
};

// Uniform draws from a random source: a full Fisher-Yates shuffle of the pool, so every order is
// equally likely (not an order-keeping sample).
struct LottoDraw {
  static constexpr int kNormalCount = 60;
  static constexpr int kColorCount = 30;

  // The first `count` numbers of a shuffled copy of 0..poolSize-1.
  static std::vector<std::int32_t> ShuffledPrefix(std::mt19937_64& rng, int poolSize, int count);
  static LottoNumbers Born(std::mt19937_64& rng);
  // A uniform integer in [0, bound) without modulo bias.
  static std::int32_t Below(std::mt19937_64& rng, std::int32_t bound);
};

}  // namespace game
