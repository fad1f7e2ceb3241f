/*
 * Keeps layer names in drawing order, so that a name's position is its rank. Both ways of adding
 * look the name up first, which keeps names unique.
 */
#include "engine/render/sorting_layers.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

int SortingLayers::add(std::string name) {
  if (int i = indexOf(name); i >= 0) return i;
  names_.push_back(std::move(name));
  ++revision_;
  return static_cast<int>(names_.size()) - 1;
}

int SortingLayers::insertBefore(std::string name, std::string_view before) {
  if (int i = indexOf(name); i >= 0) return i;
  int at = indexOf(before);
  if (at < 0) return add(std::move(name));
  names_.insert(names_.begin() + at, std::move(name));
  // Layers from `before` upwards have moved up by one, so ranks stored earlier are now out of
  // date.
  ++revision_;
  return at;
}

int SortingLayers::indexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int SortingLayers::rankOf(std::string_view name) {
  int i = indexOf(name);
  if (i >= 0) return i;
  // The insert succeeds only for a name not seen before, which limits the warning to one per name.
  if (reported_.insert(std::string(name)).second)
    Log::warning("sorting layer \"{}\" is not registered; drawing it as \"{}\"", name, kDefault);
  return indexOf(kDefault);
}

}  // namespace eng
