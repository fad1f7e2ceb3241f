/*
 * Declares the service that sends an event payload to the receivers registered for its type. Both
 * registries are keyed by std::type_index, so AddHandler, AddListener and CallType meet only when
 * given the same type.
 */
#pragma once
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/services/event/event.hpp"

namespace game {

class EventManager final : public IEvent, public IEventInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  void AddHandler(std::type_index type, const ErasedHandler& handler) override;
  void RemoveHandler(std::type_index type, const ErasedHandler& handler) override;
  void AddListener(std::type_index type, IEventListener* listener) override;
  void RemoveListener(std::type_index type, IEventListener* listener) override;
  void CallType(std::type_index type, const void* payload) override;

  std::size_t handlerCount(std::type_index type) const;

 private:
  // Both are made by the start: before it, registrations are dropped and calls do nothing.
  std::unique_ptr<std::map<std::type_index, std::vector<ErasedHandler>>> handlers_;
  // The listeners are raw pointers that the map does not own, so one destroyed while still
  // registered leaves a dangling entry.
  std::unique_ptr<std::map<std::type_index, std::vector<IEventListener*>>> listeners_;
};

class EventProvider final : public ServiceProvider<IEvent, IEventInternal, EventManager> {
 public:
  std::string serviceName() const override { return "Korvex.EventManager"; }
};

}  // namespace game
