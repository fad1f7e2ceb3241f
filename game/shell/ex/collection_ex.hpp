#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/random.hpp"

namespace game {

// List helpers of the screens: copies, unions and intersections that keep the order of their
// inputs, and shuffles drawn from the game's random source.
struct CollectionEx {
  template <class T>
  static std::vector<T> CloneFull(const std::vector<T>& list) {
    return list;
  }

  // The first list, then the items of the second that the first does not hold, in order.
  template <class T>
  static std::vector<T> CombinList(const std::vector<T>& first, const std::vector<T>& second) {
    std::vector<T> out = first;
    for (const auto& item : second)
      if (std::find(first.begin(), first.end(), item) == first.end()) out.push_back(item);
    return out;
  }

  // The items of the second list that the first holds, in the second list's order.
  template <class T>
  static std::vector<T> Cross(const std::vector<T>& first, const std::vector<T>& second) {
    std::vector<T> out;
    for (const auto& item : second)
      if (std::find(first.begin(), first.end(), item) != first.end()) out.push_back(item);
    return out;
  }

  // A new list in random order: picks a random one of the items left, again and again.
  template <class T>
  static std::vector<T> UpsetList(const std::vector<T>& list, eng::Random& random) {
    std::vector<T> left = list;
    std::vector<T> out;
    out.reserve(left.size());
    while (!left.empty()) {
      const int i = random.range(0, static_cast<int>(left.size()));
      out.push_back(left[static_cast<std::size_t>(i)]);
      left.erase(left.begin() + i);
    }
    return out;
  }
};

}  // namespace game
