#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "framework/core/container.hpp"
#include "framework/core/provider.hpp"
#include "framework/events/event_bus.hpp"

namespace fw {

// The application core: an ordered list of providers over one service container.
class Core {
 public:
  using StartFailureHandler = std::function<void(const std::string& serviceName, const Error&)>;
  using InitFailureHandler = std::function<void(const std::string& serviceName, const Error&)>;

  Core();
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // The core that was created last and is not closed; what services reach from anywhere.
  static Core* main();
  // Called with every new core as it is made (tests watch the bus from the first event).
  static void setCreationHook(std::function<void(Core&)> hook);

  Container& container() { return container_; }
  EventBus& events() { return events_; }

  // Lists a provider; one of a type already listed is dropped.
  void registerProvider(std::unique_ptr<IProvider> provider);
  void addBootstrap(IBootstrap* bootstrap) { bootstraps_.push_back(bootstrap); }
  void setStartFailureHandler(StartFailureHandler h) { onStartFailure_ = std::move(h); }
  const StartFailureHandler& startFailureHandler() const { return onStartFailure_; }
  void setInitFailureHandler(InitFailureHandler h) { onInitFailure_ = std::move(h); }

  // Sorts the providers by start order (stable), registers their services, initialises them all
  // together, then starts them one at a time. A start task that fails ends the run with its failure.
  eng::Task<void> run();
  // Quit hooks, then every provider's quit in start order; then the lists and the container end.
  void close();

  bool isRunning() const { return running_; }
  bool isStarted() const { return started_; }
  bool isClosed() const { return closed_; }
  // Service names in the order their starts began.
  const std::vector<std::string>& startLog() const { return startLog_; }
  std::vector<std::string> providerNames() const;

 private:
  EventBus events_;
  Container container_;
  std::vector<std::unique_ptr<IProvider>> providers_;
  std::vector<IBootstrap*> bootstraps_;
  StartFailureHandler onStartFailure_;
  InitFailureHandler onInitFailure_;
  std::vector<std::string> startLog_;
  bool running_ = false;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace fw
