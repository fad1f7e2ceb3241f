#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/services/core/service.hpp"

namespace game {

// The type-keyed event service: handlers by payload type.
class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual std::uint64_t AddListener(std::type_index type, std::function<void(const std::any&)> handler) = 0;
  virtual void RemoveListener(std::uint64_t id) = 0;
  virtual void Dispatch(std::type_index type, const std::any& payload) = 0;
};

class IEventInternal : public IServiceInternal {};

class EventManager final : public IEvent, public IEventInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;
  std::uint64_t AddListener(std::type_index type, std::function<void(const std::any&)> handler) override;
  void RemoveListener(std::uint64_t id) override;
  void Dispatch(std::type_index type, const std::any& payload) override;

 private:
  using Handler = std::pair<std::uint64_t, std::function<void(const std::any&)>>;
  std::unique_ptr<std::map<std::type_index, std::vector<Handler>>> handlers_;
  std::unique_ptr<std::map<std::type_index, std::vector<std::uint64_t>>> listeners_;
  std::uint64_t nextId_ = 1;
};

class EventProvider final : public ServiceProvider<IEvent, IEventInternal, EventManager> {
 public:
  std::string serviceName() const override { return "Korvex.EventManager"; }
};

}  // namespace game
