#pragma once
#include <memory>
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "framework/core/core.hpp"
#include "game/services/core/boot_options.hpp"

namespace game {

// The first scene's bootstrap: survives scene loads, registers and starts every service on the
// framework's core, then loads the game scene.
class Boot final : public eng::Component {
 public:
  explicit Boot(BootOptions options = {}) : options_(std::move(options)) {}

  void Report(float value);
  eng::Task<void> StartUp();
  eng::Task<void> LoadScene();

  fw::Core* core() const { return core_.get(); }
  static const BootOptions& options();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Task<void> run();
  BootOptions options_;
  std::unique_ptr<fw::Core> core_;
};

}  // namespace game
