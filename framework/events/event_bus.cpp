/*
 * Stores handlers by group and name and calls them from copies, so the lists may change during a
 * dispatch. Entries share their function and alive flag with those copies, which is how off
 * reaches a dispatch already under way. Tokens and subscriptions end in off as well, through a
 * weak pointer that expires with the bus.
 */
#include "framework/events/event_bus.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw {

std::uint64_t EventBus::on(const std::string& name, const std::string& group, Handler handler) {
  auto id = nextId_++;
  channels_[{group, name}].push_back({id, std::make_shared<Handler>(std::move(handler)), std::make_shared<bool>(true)});
  return id;
}

std::uint64_t EventBus::on(const std::string& name, const std::string& group, Handler handler,
                           const eng::CancellationToken& owner) {
  auto id = on(name, group, std::move(handler));
  std::weak_ptr<EventBus*> weak = self_;
  owner.onCancel([weak, id] {
    if (auto s = weak.lock(); s && *s) (*s)->off(id);
  });
  return id;
}

eng::Subscription EventBus::subscribe(const std::string& name, const std::string& group, Handler handler) {
  auto id = on(name, group, std::move(handler));
  std::weak_ptr<EventBus*> weak = self_;
  return eng::Subscription([weak, id] {
    if (auto s = weak.lock(); s && *s) (*s)->off(id);
  });
}

void EventBus::off(std::uint64_t id) {
  // An id does not tell its channel, so the channels are searched in turn.
  for (auto it = channels_.begin(); it != channels_.end(); ++it) {
    auto& list = it->second;
    auto e = std::find_if(list.begin(), list.end(), [id](const Entry& x) { return x.id == id; });
    if (e == list.end()) continue;
    *e->alive = false;
    list.erase(e);
    // This invalidates the iterator, so the loop must not go on after it.
    if (list.empty()) channels_.erase(it);
    return;
  }
}

void EventBus::emit(const std::string& name, const std::string& group, const std::any& payload) {
  if (!observers_.empty()) {
    // Observers have no alive flag: one removed during this loop still gets the current event.
    auto obs = observers_;
    for (auto& [id, o] : obs) o(name, group, payload);
  }
  // Looked up after the observers ran, so a handler added by one of them gets this event.
  auto it = channels_.find({group, name});
  if (it == channels_.end()) return;
  std::vector<Entry> snapshot = it->second;
  // Handlers added as 1, 2, 3 run as 3, 2, 1.
  for (auto e = snapshot.rbegin(); e != snapshot.rend(); ++e) {
    if (!*e->alive) continue;
    (*e->fn)(payload);
  }
}

std::size_t EventBus::handlerCount(const std::string& name, const std::string& group) const {
  auto it = channels_.find({group, name});
  return it == channels_.end() ? 0 : it->second.size();
}

std::uint64_t EventBus::observe(Observer o) {
  auto id = nextId_++;
  observers_.emplace_back(id, std::move(o));
  return id;
}

void EventBus::unobserve(std::uint64_t id) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](auto& p) { return p.first == id; }),
                   observers_.end());
}

}  // namespace fw
