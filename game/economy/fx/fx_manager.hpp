#pragma once
#include "game/services/core/service.hpp"

namespace game {

// The cash-event service.
class IFX {
 public:
  virtual ~IFX() = default;
  virtual bool FxReady() const = 0;
};

class IFXInternal : public IServiceInternal {};

class FXManager final : public IFX, public IFXInternal {
 public:
  eng::Task<fw::MaybeError> Start() override { return startedOk(); }
  void Quit() override {}
  bool FxReady() const override { return false; }
};

class FXProvider final : public ServiceProvider<IFX, IFXInternal, FXManager> {
 public:
  std::string serviceName() const override { return "Korvex.FXManager"; }
};

}  // namespace game
