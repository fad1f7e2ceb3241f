/*
 * Numbers classes from 0 in the order they are first asked about, under a mutex so threads may ask
 * concurrently.
 */
#include "engine/core/component_kind.hpp"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace eng {

int componentKindOf(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, int> kinds;
  std::lock_guard lock(mutex);
  auto [it, added] = kinds.try_emplace(std::type_index(type), static_cast<int>(kinds.size()));
  return it->second;
}

}  // namespace eng
