#include <algorithm>

#include "game/services/event/event.hpp"

namespace game {

eng::Task<fw::MaybeError> EventManager::Start() {
  handlers_ = std::make_unique<std::map<std::type_index, std::vector<Handler>>>();
  listeners_ = std::make_unique<std::map<std::type_index, std::vector<std::uint64_t>>>();
  return startedOk();
}

void EventManager::Quit() {
  // The listener map is left as it is; only the handlers go.
  if (handlers_) handlers_->clear();
}

std::uint64_t EventManager::AddListener(std::type_index type, std::function<void(const std::any&)> handler) {
  if (!handlers_) return 0;
  auto id = nextId_++;
  (*handlers_)[type].emplace_back(id, std::move(handler));
  (*listeners_)[type].push_back(id);
  return id;
}

void EventManager::RemoveListener(std::uint64_t id) {
  if (!handlers_) return;
  for (auto& [type, list] : *handlers_)
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Handler& h) { return h.first == id; }), list.end());
}

void EventManager::Dispatch(std::type_index type, const std::any& payload) {
  if (!handlers_) return;
  auto it = handlers_->find(type);
  if (it == handlers_->end()) return;
  auto copy = it->second;  // a handler may add or remove handlers
  for (auto& [id, h] : copy) h(payload);
}

}  // namespace game
