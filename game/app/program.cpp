#include "game/app/program.hpp"

#include "game/shell/config/game_const.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/async/scheduler.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sdl_audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_pacer.hpp"
#include "engine/core/free_heap.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input_source.hpp"
#include "engine/io/files.hpp"
#include "engine/io/save_writer.hpp"
#include "engine/net/connect_guard.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/name_resolver.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_device.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "framework/core/ticks.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/app/ad_overlay.hpp"
#include "game/app/boot.hpp"
#include "game/app/templates.hpp"
#include "game/services/settings/settings.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "game/shell/time/time_util.hpp"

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
  // Before anything of this run reads or saves there: saves that a kill cut short leave their
  // temporary files behind, which would otherwise pile up run after run.
  eng::io::removeLeftoverTemporaries(options_.dataFolder);
  eng::EngineConfig config;
  config.clock = std::move(clock);
  config.seed = options_.seed ? options_.seed : static_cast<std::uint64_t>(config.clock ? config.clock->unixMilliseconds() : 1);
  StartupStatus::reset();
  Settings::load(options_.assetRoot.empty() ? fw::defaultAssetRoot() : options_.assetRoot,
                 options_.settingsFile.empty() ? Settings::defaultConfigFile() : options_.settingsFile);
  if (!options_.settingsOverride.empty()) Settings::merge(options_.settingsOverride);
  // Headless runs (automation, CI) never reach a host outside this machine.
  if (options_.headless) Settings::keepOnLoopback();
  engine_ = std::make_unique<eng::Engine>(config);
  // The frame's systems, in the order they run within each phase; all are made before the first
  // frame, since none may be added while the frame walks them.
  auto& input = engine_->addSystem(std::make_unique<eng::InputSystem>(*engine_));
  eng::Physics2D::of(*engine_);
  fw::Ticks::of(*engine_);
  eng::Scheduler::of(*engine_);
  eng::TweenManager::of(*engine_);
  auto& http = eng::HttpClient::of(*engine_);
  if (options_.headless || options_.onlyThisMachine) {
    // The settings point a headless run at loopback; the guard keeps every redirect there too.
    eng::ConnectGuard guard = eng::ConnectGuard::loopbackOnly();
    for (const auto& text : options_.refusedAddresses) {
      if (auto address = eng::IpAddress::parse(text)) guard.refuse(*address);
      else eng::Log::error("the address {} to refuse is not an IP address", text);
    }
    http.setConnectGuard(std::move(guard));
  }
  eng::NameResolver::of(*engine_);
  // Saves are written by a thread of their own, so no frame waits for the disk.
  eng::io::SaveWriter::install(*engine_);
  // Sound through the mixer in a window run (silent when no audio device opens); headless runs
  // record what would play.
  std::unique_ptr<eng::AudioDevice> audio;
  if (options_.headless)
    audio = std::make_unique<eng::NullAudioDevice>();
  else
    audio = eng::openSdlAudioDevice();
  eng::AudioSystem::install(*engine_, std::move(audio));
  TimeUtil::reset();
  // The shops' item lists come from this run's catalogue.
  GameConst::ResetShopItemLists();
  std::unique_ptr<eng::RenderDevice> device;
  if (options_.device) {
    device = options_.device();
  } else if (!options_.headless) {
    eng::SdlDeviceConfig window;
    window.videoDriver = options_.videoDriver;
    window.softwareRenderer = options_.softwareRenderer;
    window.vsync = options_.paced && options_.vsync;
    window.drawOnProcessorGl = options_.drawOnProcessorGl;
    device = eng::createSdlDevice(window);
    if (device) input.setSource(eng::createSdlInputSource(options_.desktopInput));
    else eng::Log::error("no window could be opened; running without one");
  }
  if (!device) {
    // Nobody sees a headless frame: the null device only counts them, so no triangles are built.
    auto null = std::make_unique<eng::NullDevice>();
    null->setRecordsDraws(false);
    device = std::move(null);
  }
  windowed_ = !options_.headless && std::string(device->backendName()) != "null";
  // The game draws with the fonts it ships, never with what the machine has installed; the ball
  // and shop pictures paint with their own font libraries, which start from this folder too.
  eng::FontLibrary::setDefaultFolder((options_.assetRoot.empty() ? fw::defaultAssetRoot() : options_.assetRoot) +
                                     "/Fonts");
  engine_->addSystem(std::make_unique<eng::RenderSystem>(*engine_, std::move(device)));
  BootOptions boot;
  boot.assetRoot = options_.assetRoot;
  boot.dataFolder = options_.dataFolder;
  registerScenes(*engine_, boot);
  if (windowed_) {
    // The simulated advertisements get a picture in a window; headless runs only wait them out.
    auto* watcher = engine_->createObject("AdOverlayWatcher");
    engine_->dontDestroyOnLoad(watcher);
    watcher->addComponent<AdOverlayWatcher>();
  }
  engine_->loadScene(0);
}

Program::~Program() { engine_.reset(); }

void Program::showFailureUntilClosed() {
  // In a window the player sees why the game did not start, until the window is closed.
  auto& e = *engine_;
  auto* overlay = e.createObject("StartupFailure");
  e.dontDestroyOnLoad(overlay);
  auto* camera = overlay->addComponent<eng::Camera>();
  camera->setDepth(1000);
  camera->setBackgroundColor(eng::Color::rgba8(30, 30, 40));
  auto* label = e.createObject("Text", &overlay->transform());
  auto* text = label->addComponent<eng::TextRenderer>();
  eng::TextStyle style;
  style.size = 44;
  style.maxWidth = 960;
  style.align = eng::TextAlign::Center;
  text->setStyle(style);
  text->setText("The game could not start.\n\n" + StartupStatus::failure());
  e.run();
}

int Program::run(std::function<void()> beforeFrame) {
  auto& e = *engine_;
  // A player's window shows no more frames than the display or the eye can use; a headless run
  // goes as fast as the machine does.
  std::shared_ptr<eng::FramePacer> pacer;
  if (windowed_ && options_.paced) pacer = options_.pacer ? options_.pacer : std::make_shared<eng::FramePacer>();
  // A few seconds of frames: often enough that freed pictures do not pile up in the heap, and
  // the walk of the heap (one to three milliseconds here) costs nothing a player sees.
  constexpr std::uint64_t kFramesBetweenHeapReleases = 600;
  std::uint64_t frames = 0;
  while (!e.quitRequested()) {
    if (beforeFrame) beforeFrame();
    e.frame();
    if (++frames % kFramesBetweenHeapReleases == 0) eng::releaseFreeHeap();
    if (options_.seconds && (*options_.seconds > 0 ? e.time().time >= *options_.seconds : StartupStatus::firstGameReached()))
      break;
    if (options_.headless && StartupStatus::failed()) break;
    if (pacer && !e.quitRequested()) pacer->waitForNextFrame(e.targetFrameRate());
  }
  bool ok = !StartupStatus::failed() && StartupStatus::firstGameReached();
  if (StartupStatus::failed() && windowed_) showFailureUntilClosed();
  if (!options_.screenshotPath.empty()) {
    auto* render = eng::RenderSystem::find(e);
    if (!render || !render->device().saveScreenshot(options_.screenshotPath)) {
      eng::Log::error("could not write the screenshot {}", options_.screenshotPath);
      ok = false;
    }
  }
  if (!ok)
    eng::Log::error("ending: {}", StartupStatus::failed() ? StartupStatus::failure() : "start-up did not finish");
  e.shutdown();
  return ok ? 0 : 1;
}

}  // namespace game
