#pragma once
#include "game/services/core/service.hpp"

namespace game {

// The advertisement service.
class IAD {
 public:
  virtual ~IAD() = default;
};

class IADInternal : public IServiceInternal {};

class ADManager final : public IAD, public IADInternal {
 public:
  eng::Task<fw::MaybeError> Start() override { return startedOk(); }
  void Quit() override {}
};

class ADProvider final : public ServiceProvider<IAD, IADInternal, ADManager> {
 public:
  std::string serviceName() const override { return "Korvex.ADManager"; }
};

}  // namespace game
