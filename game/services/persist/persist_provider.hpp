#pragma once
#include "game/services/core/service.hpp"

namespace game {

// Stand-in until the persistence manager lands: starts and quits with nothing to do.
class IPersistStandIn {
 public:
  virtual ~IPersistStandIn() = default;
};
class IPersistInternal : public IServiceInternal {};
class PersistStandIn final : public IPersistStandIn, public IPersistInternal {
 public:
  eng::Task<fw::MaybeError> Start() override { return startedOk(); }
  void Quit() override {}
};

class PersistProvider final : public ServiceProvider<IPersistStandIn, IPersistInternal, PersistStandIn> {
 public:
  std::string serviceName() const override { return "Korvex.PersistManager"; }
};

}  // namespace game
