#pragma once
#include <stdexcept>
#include <string>

#include "engine/async/task.hpp"
#include "framework/core/core.hpp"
#include "framework/core/error.hpp"

namespace game {

// The face a provider uses to start and quit its service; nothing else calls it.
class IServiceInternal {
 public:
  virtual ~IServiceInternal() = default;
  // None on success; an error object when the start failed but start-up may go on.
  virtual eng::Task<fw::MaybeError> Start() = 0;
  virtual void Quit() = 0;
};

// A start failure that ends the core's run: the task fails with the error object inside.
class ServiceStartError : public std::runtime_error {
 public:
  explicit ServiceStartError(fw::Error e) : std::runtime_error(e.message), error(std::move(e)) {}
  fw::Error error;
};

inline constexpr int kStartErrorCode = 406;

inline fw::Error startError(const std::string& managerName) {
  return fw::Error{managerName + " Error On Start", kStartErrorCode};
}

inline eng::Task<fw::MaybeError> startedOk() { return eng::Task<fw::MaybeError>::fromResult(std::nullopt); }

// The provider of one service: binds the manager as a singleton under the public interface with
// the internal interface as an alias, starts it through the internal one and quits it the same way.
template <class IPublic, class IInternal, class Manager>
class ServiceProvider : public fw::IProvider {
 public:
  void registerServices(fw::Core& core) override {
    core.container().bindSingleton<IPublic, Manager>().template alias<IInternal>();
  }
  eng::Task<fw::MaybeError> start(fw::Core& core) override { return core.container().resolve<IInternal>().Start(); }
  void quit() override {
    if (auto* core = fw::Core::main()) core->container().resolve<IInternal>().Quit();
  }
};

}  // namespace game
