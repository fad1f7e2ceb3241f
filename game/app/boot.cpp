/*
 * Brings the program up in two steps: it starts the service providers on a new core, then loads
 * the game scene and waits for it. Both steps run in one coroutine launched from start, and an
 * exception from either is recorded as the start-up failure. The core belongs to this component
 * and is closed with it.
 */
#include "game/app/boot.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/core/framework_providers.hpp"
#include "game/app/templates.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/event/event_manager.hpp"
#include "game/services/extra/extra_data_manager.hpp"
#include "game/services/ntp/ntp_manager.hpp"
#include "game/services/persist/persist_provider.hpp"
#include "game/services/pool/pool_manager.hpp"
#include "game/services/ui/ui_manager.hpp"
#include "game/services/vibration/vibration_manager.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

const BootOptions& Boot::options() { return BootOptions::current(); }

void Boot::awake() {
  // Published in awake, ahead of start, so the options can be read while the providers start.
  BootOptions::setCurrent(options_);
  engine().dontDestroyOnLoad(&gameObject());
}

void Boot::start() { run().forget("Boot start"); }

eng::Task<void> Boot::run() {
  auto& e = engine();
  e.setTargetFrameRate(60);
  // Multi-touch stays off: the input layer reads the primary touch only.
  TimeUtil::LodingServerTime();
  try {
    co_await StartUp();
    co_await LoadScene();
  } catch (const eng::OperationCanceled&) {
    // Cancellation is no start-up failure, so it passes through unrecorded.
    throw;
  } catch (const std::exception& x) {
    StartupStatus::fail(x.what());
  }
}

eng::Task<void> Boot::StartUp() {
  core_ = std::make_unique<fw::Core>();
  fw::Core& core = *core_;
  core.registerProvider(std::make_unique<fw::AssetLoaderProvider>(options_.assetRoot, registerTemplates));
  core.registerProvider(std::make_unique<fw::LocalizationProvider>());
  core.registerProvider(std::make_unique<fw::UIKitProvider>());
  core.registerProvider(std::make_unique<PersistProvider>());
  core.registerProvider(std::make_unique<AudioProvider>());
  core.registerProvider(std::make_unique<VibrationProvider>());
  core.registerProvider(std::make_unique<NTPProvider>());
  core.registerProvider(std::make_unique<PoolProvider>());
  core.registerProvider(std::make_unique<ExtraDataProvider>());
  core.registerProvider(std::make_unique<UIProvider>());
  core.registerProvider(std::make_unique<EventProvider>());
  core.registerProvider(std::make_unique<ADProvider>());
  core.registerProvider(std::make_unique<FXProvider>());
  core.setStartFailureHandler([](const std::string& name, const fw::Error& error) {
    eng::Log::error("{0} --> {1}", name, error.message);
  });
  co_await core.run();
}

void Boot::Report(float value) { eng::Log::info("SceneLoad {}", value); }

eng::Task<void> Boot::LoadScene() {
  auto load = engine().loadScene(1);
  // Ties the wait to this object: if it is destroyed during the load, the next wait is cancelled
  // and the exception leaves through run.
  auto token = destroyToken();
  while (!load->done) {
    Report(load->progress);
    co_await eng::nextFrame(token);
  }
  // The loop ends without reporting the value reached on completion, so it is reported here.
  Report(load->progress);
}

void Boot::onDestroy() {
  // The core is closed while core_ still points to it, so core() keeps working for code that runs
  // during the close. It is null if StartUp never ran.
  if (core_) core_->close();
  core_.reset();
}

}  // namespace game
