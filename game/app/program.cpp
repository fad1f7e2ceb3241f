#include "game/app/program.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "framework/core/ticks.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/app/settings.hpp"
#include "game/app/templates.hpp"
#include "game/shell/boot/boot.hpp"
#include "game/shell/boot/startup_status.hpp"

namespace game {

std::string Program::defaultDataFolder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tapmerge";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/tapmerge";
  return ".tapmerge";
}

Program::Program(ProgramOptions options, std::shared_ptr<eng::ClockSource> clock) : options_(std::move(options)) {
  if (options_.dataFolder.empty()) options_.dataFolder = defaultDataFolder();
  std::error_code ec;
  std::filesystem::create_directories(options_.dataFolder, ec);
  eng::EngineConfig config;
  config.clock = std::move(clock);
  config.seed = options_.seed ? options_.seed : static_cast<std::uint64_t>(config.clock ? config.clock->unixMilliseconds() : 1);
  StartupStatus::reset();
  Settings::load(options_.assetRoot.empty() ? fw::defaultAssetRoot() : options_.assetRoot,
                 options_.settingsFile.empty() ? Settings::defaultConfigFile() : options_.settingsFile);
  if (!options_.settingsOverride.empty()) Settings::merge(options_.settingsOverride);
  engine_ = std::make_unique<eng::Engine>(config);
  // The frame's systems, in the order they run within each phase.
  fw::Ticks::of(*engine_);
  eng::Scheduler::of(*engine_);
  eng::TweenManager::of(*engine_);
  BootOptions boot;
  boot.assetRoot = options_.assetRoot;
  boot.dataFolder = options_.dataFolder;
  registerScenes(*engine_, boot);
  engine_->loadScene(0);
}

Program::~Program() { engine_.reset(); }

int Program::run(std::function<void()> beforeFrame) {
  auto& e = *engine_;
  while (!e.quitRequested()) {
    if (beforeFrame) beforeFrame();
    e.frame();
    if (options_.seconds > 0 && e.time().time >= options_.seconds) break;
    if (options_.headless && StartupStatus::failed()) break;
  }
  bool ok = !StartupStatus::failed() && StartupStatus::firstGameReached();
  if (!ok)
    eng::Log::error("ending: {}", StartupStatus::failed() ? StartupStatus::failure() : "start-up did not finish");
  e.shutdown();
  return ok ? 0 : 1;
}

}  // namespace game
