#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class ClockSource;
class FramePacer;
class RenderDevice;
}  // namespace eng

namespace game {

struct ProgramOptions {
  bool headless = false;
  // Game seconds to run; none: until the window closes; 0: until start-up reaches the first game.
  std::optional<double> seconds;
  std::string assetRoot;       // empty: the build's assets folder
  std::string dataFolder;      // empty: $XDG_DATA_HOME/tapmerge
  std::uint64_t seed = 0;      // 0: from the clock
  std::string settingsFile;    // empty: $XDG_CONFIG_HOME/tapmerge/settings.json
  std::string settingsOverride;  // a JSON object whose members replace the files' (tests)
  std::string screenshotPath;    // a PNG of the last frame, written when the run ends
  std::string videoDriver;       // an SDL video driver for the window; empty: SDL's choice
  bool softwareRenderer = false; // reproducible pixels (reference screenshots)
  // A window run keeps to the engine's target frame rate: vsync where the display offers it, and
  // a sleep to each frame's deadline. Tests' windows run unpaced, as headless runs always do.
  bool paced = true;
  // In a paced window, present waits for the display's refresh where the display offers it.
  bool vsync = true;
  // An OpenGL that rasterises on the processor draws the frames itself instead of showing the
  // engine canvas's (eng::SdlDeviceConfig::drawOnProcessorGl): to measure what it costs.
  bool drawOnProcessorGl = false;
  // The pacer of a paced window run; empty: one on the real clock.
  std::shared_ptr<eng::FramePacer> pacer;
  // Makes the device that draws the frames in place of the window (tests that draw every frame
  // through two devices); empty: the window, or none when headless.
  std::function<std::unique_ptr<eng::RenderDevice>()> device;
  // The web requests connect only to this machine, redirects included; headless runs always do.
  bool onlyThisMachine = false;
  // A window's pointer, focus and close events come from the desktop; false for windows whose
  // input is injected (tests), so that the desktop's own pointer never reaches the game.
  bool desktopInput = true;
  // Loopback addresses that the connect guard of such a run refuses as if they were outside this
  // machine (tests show a refusal with them without sending anything off the machine).
  std::vector<std::string> refusedAddresses;
};

// The desktop program: builds the engine with its systems, registers the scenes and templates,
// and boots from scene 0. Tests build the same thing headless on a virtual clock.
class Program {
 public:
  Program(ProgramOptions options, std::shared_ptr<eng::ClockSource> clock);
  ~Program();

  eng::Engine& engine() { return *engine_; }
  // Runs frames until quit or the game-time limit; returns the process exit code.
  // `beforeFrame` runs before every frame (a headless clock steps there).
  int run(std::function<void()> beforeFrame = {});

  static std::string defaultDataFolder();

 private:
  void showFailureUntilClosed();
  ProgramOptions options_;
  bool windowed_ = false;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace game
