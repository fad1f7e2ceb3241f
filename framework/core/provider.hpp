#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "framework/core/error.hpp"

namespace fw {

class Core;

constexpr int kDefaultStartOrder = 100;

// One service's face to the core: registers its bindings, then is initialised and started in
// start order, and quit when the core closes.
class IProvider {
 public:
  virtual ~IProvider() = default;
  virtual std::string serviceName() const = 0;
  virtual int startOrder() const { return kDefaultStartOrder; }
  virtual void registerServices(Core& core) = 0;
  virtual eng::Task<MaybeError> init(Core&) { return eng::Task<MaybeError>::fromResult(std::nullopt); }
  // An error result is reported and start-up goes on; a failed task ends the core's run.
  virtual eng::Task<MaybeError> start(Core& core) = 0;
  virtual void quit() = 0;
  virtual eng::Task<void> restart() { return eng::Task<void>::completed(); }
};

// Hooks of the code that builds the core (the start-up bootstraps).
class IBootstrap {
 public:
  virtual ~IBootstrap() = default;
  virtual void onInit(Core&) {}
  virtual void onStart(Core&) {}
  virtual void onQuit(Core&) {}
};

}  // namespace fw
