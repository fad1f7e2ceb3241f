/*
 * Pairs a vector with an index map, so no change needs a search through the vector.
 */
#include "engine/core/component_list.hpp"

namespace eng {

void ComponentList::add(Component* c) {
  if (!index_.emplace(c, items_.size()).second) return;
  items_.push_back(c);
  ++revision_;
}

void ComponentList::remove(Component* c) {
  auto it = index_.find(c);
  if (it == index_.end()) return;
  const std::size_t at = it->second;
  index_.erase(it);
  // Removing A from [A, B, C] puts C in slot 0, giving [C, B].
  if (at + 1 != items_.size()) {
    items_[at] = items_.back();
    index_[items_[at]] = at;
  }
  items_.pop_back();
  ++revision_;
}

}  // namespace eng
