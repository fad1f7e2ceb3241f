/*
 * Draws one lottery result by shuffling a pool for the normal numbers and a second one for the
 * lucky number, with each swap partner coming from Below and the caller's generator as the only
 * state that moves on.
 */
#include "game/lottery/service/lotto_draw.hpp"

#include <limits>
#include <numeric>
#include <utility>

namespace game {

std::int32_t LottoDraw::Below(std::mt19937_64& rng, std::int32_t bound) {
  if (bound <= 1) return 0;
  const auto b = static_cast<std::uint64_t>(bound);
  // Reject the top sliver of the range that would favour small values.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % b;
  // With bound 60 the limit is the largest multiple of 60 that fits, so just the 16 highest values
  // are drawn again.
  std::uint64_t x = rng();
  while (x >= limit) x = rng();
  return static_cast<std::int32_t>(x % b);
}

std::vector<std::int32_t> LottoDraw::ShuffledPrefix(std::mt19937_64& rng, int poolSize, int count) {
  std::vector<std::int32_t> pool(static_cast<std::size_t>(poolSize));
  std::iota(pool.begin(), pool.end(), 0);
  // The bound i + 1 lets a number stay where it is; with i alone some orders could never come up.
  for (int i = poolSize - 1; i > 0; --i) std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(Below(rng, i + 1))]);
  if (count < poolSize) pool.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
  return pool;
}

LottoNumbers LottoDraw::Born(std::mt19937_64& rng) {
  LottoNumbers n;
  const auto normals = ShuffledPrefix(rng, kNormalCount, 5);
  for (std::size_t i = 0; i < 5; ++i) n.normals[i] = normals[i];
  n.color = ShuffledPrefix(rng, kColorCount, 1)[0];
  return n;
}

}  // namespace game
