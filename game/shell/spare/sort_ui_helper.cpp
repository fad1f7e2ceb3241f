/*
 * Holds callbacks in one static queue shared by all callers; they can join at either end, and Next
 * takes from the front.
 */
#include "game/shell/spare/sort_ui_helper.hpp"

namespace game {

std::deque<std::function<void()>>& SortUIHelper::queue() {
  static std::deque<std::function<void()>> q;
  return q;
}

void SortUIHelper::AddToLast(std::function<void()> action) { queue().push_back(std::move(action)); }
void SortUIHelper::AddToFrist(std::function<void()> action) { queue().push_front(std::move(action)); }

void SortUIHelper::Next() {
  auto& q = queue();
  if (q.empty()) return;
  auto action = std::move(q.front());
  q.pop_front();
  // An empty function still uses up one Next call: it is removed and nothing runs.
  if (action) action();
}

void SortUIHelper::Clear() { queue().clear(); }
std::size_t SortUIHelper::Count() { return queue().size(); }

}  // namespace game
