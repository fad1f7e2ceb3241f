#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/core/cancellation.hpp"

namespace fw {

// The string-keyed event bus. Handlers are kept per (group, name); the newest runs first. A
// dispatch works on a snapshot: a handler added meanwhile does not get that event, and one
// removed meanwhile is not called any more.
class EventBus {
 public:
  using Handler = std::function<void(const std::any& payload)>;
  static constexpr const char* kDefaultGroup = "default";

  std::uint64_t on(const std::string& name, const std::string& group, Handler handler);
  void off(std::uint64_t id);
  // Removes the handler when the token cancels (its owner is destroyed).
  std::uint64_t on(const std::string& name, const std::string& group, Handler handler,
                   const eng::CancellationToken& owner);
  [[nodiscard]] eng::Subscription subscribe(const std::string& name, const std::string& group, Handler handler);

  void emit(const std::string& name, const std::string& group, const std::any& payload = {});
  std::size_t handlerCount(const std::string& name, const std::string& group) const;
  void clear() { channels_.clear(); }

  // Tests and diagnostics: every emit as it happens.
  using Observer = std::function<void(const std::string& name, const std::string& group, const std::any&)>;
  std::uint64_t observe(Observer o);
  void unobserve(std::uint64_t id);

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> fn;
    std::shared_ptr<bool> alive;
  };
  std::map<std::pair<std::string, std::string>, std::vector<Entry>> channels_;
  std::vector<std::pair<std::uint64_t, Observer>> observers_;
  std::uint64_t nextId_ = 1;
  // Owners' tokens and subscriptions may outlive the bus; they reach it through this.
  std::shared_ptr<EventBus*> self_ = std::make_shared<EventBus*>(this);
};

}  // namespace fw
