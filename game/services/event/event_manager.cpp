#include "game/services/event/event_manager.hpp"

#include <algorithm>

namespace game {

eng::Task<fw::MaybeError> EventManager::Start() {
  handlers_ = std::make_unique<std::map<std::type_index, std::vector<ErasedHandler>>>();
  listeners_ = std::make_unique<std::map<std::type_index, std::vector<IEventListener*>>>();
  return startedOk();
}

void EventManager::Quit() {
  // Only the handlers go; the listeners stay registered.
  if (handlers_) handlers_->clear();
}

void EventManager::AddHandler(std::type_index type, const ErasedHandler& handler) {
  if (!handlers_ || !handler) return;
  auto& list = (*handlers_)[type];
  if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void EventManager::RemoveHandler(std::type_index type, const ErasedHandler& handler) {
  if (!handlers_) return;
  auto it = handlers_->find(type);
  if (it == handlers_->end()) return;
  std::erase(it->second, handler);
}

void EventManager::AddListener(std::type_index type, IEventListener* listener) {
  if (!listeners_ || !listener) return;
  auto& list = (*listeners_)[type];
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void EventManager::RemoveListener(std::type_index type, IEventListener* listener) {
  if (!listeners_) return;
  auto it = listeners_->find(type);
  if (it == listeners_->end()) return;
  std::erase(it->second, listener);
}

void EventManager::CallType(std::type_index type, const void* payload) {
  if (!handlers_ || !listeners_) return;
  // Over copies: a handler may register or remove handlers or listeners of this very type while
  // the call runs. The call goes to those that were there when it began and are still there when
  // their turn comes (a removed listener may be gone already).
  auto present = [](const auto& map, std::type_index t, const auto& item) {
    auto it = map.find(t);
    return it != map.end() && std::find(it->second.begin(), it->second.end(), item) != it->second.end();
  };
  std::vector<ErasedHandler> handlers;
  if (auto it = handlers_->find(type); it != handlers_->end()) handlers = it->second;
  for (const auto& h : handlers)
    if (handlers_ && present(*handlers_, type, h)) (*h)(payload);
  if (!listeners_) return;
  std::vector<IEventListener*> listeners;
  if (auto it = listeners_->find(type); it != listeners_->end()) listeners = it->second;
  const EventPayload seen(type, payload);
  for (auto* l : listeners)
    if (listeners_ && present(*listeners_, type, l)) l->OnEventHandler(seen);
}

std::size_t EventManager::handlerCount(std::type_index type) const {
  if (!handlers_) return 0;
  auto it = handlers_->find(type);
  return it == handlers_->end() ? 0 : it->second.size();
}

}  // namespace game
