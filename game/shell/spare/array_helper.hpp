#pragma once
#include <numeric>
#include <vector>

#include "engine/core/random.hpp"

namespace game {

struct ArrayHelper {
  // All items when `count` is not below their number; else `count` of them, each position picked
  // once, in random order. Positions rather than values are drawn, so equal items never make the
  // draw wait for a value that is used up.
  template <class T>
  static std::vector<T> Rand(const std::vector<T>& items, int count, eng::Random& random) {
    if (count >= static_cast<int>(items.size())) return items;
    std::vector<T> out;
    if (count <= 0) return out;
    std::vector<std::size_t> left(items.size());
    std::iota(left.begin(), left.end(), std::size_t{0});
    for (int i = 0; i < count; ++i) {
      const int j = random.range(i, static_cast<int>(left.size()));
      std::swap(left[static_cast<std::size_t>(i)], left[static_cast<std::size_t>(j)]);
      out.push_back(items[left[static_cast<std::size_t>(i)]]);
    }
    return out;
  }
};

}  // namespace game
