#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "framework/core/core.hpp"
#include "game/app/program.hpp"

namespace game {
class GameBoard;
}

namespace testing_support {

// One event seen on the framework's bus.
struct RaisedEvent {
  std::string name;
  std::string group;
  std::any payload;
};

// Boots the whole program headless, as the desktop does, on a virtual clock, a seeded random
// source and a temporary data folder. Time moves only when the test advances it.
class GameHarness {
 public:
  struct Options {
    std::uint64_t seed = 1;
    std::int64_t startUnixMs = 1767261600000;  // 2026-01-01T10:00:00Z
    std::string dataFolder;                    // empty: a new temporary folder, removed at the end
    // Members that replace the settings files' (by default every server points at a closed
    // loopback port, so nothing leaves the machine).
    std::string settings;
    std::function<void(game::ProgramOptions&)> configure;
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  eng::Engine& engine() { return program_->engine(); }
  game::Program& program() { return *program_; }
  eng::VirtualClock& clock() { return *clock_; }
  fw::Core& core();
  template <class I>
  I& service(const fw::Args& args = {}) {
    return core().container().resolve<I>(args);
  }

  void frame(double dt = 1.0 / 60.0);
  void frames(int n, double dt = 1.0 / 60.0);
  // Advances game time by whole frames.
  void advance(double seconds);
  // Frames until `done` holds or `maxFrames` ran; tells whether it held.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Frames until the first status request of the first game was raised.
  bool bootToFirstGame(int maxFrames = 600);

  // Frames until the first game plays: the board exists and the status is Fighting.
  bool bootToPlay(int maxFrames = 600);
  // The board, once the first game has switched it on.
  game::GameBoard* board();
  // Taps a world point through the scene's main camera, as a finger would: the press is seen in
  // the next frame, the release in the one after.
  void tapWorld(eng::Vec2 world);
  eng::Vec2 worldToScreen(eng::Vec2 world);

  // --- the UI as a player sees it; paths run from the UI kit's root "UIRoot"
  // ("Layer0/UIGame/Top/BtnPause").
  // Taps the control at its centre on screen through the real pointer path and runs the frames
  // of the press and of the release. False, without a tap, when the control is missing or not
  // active; false after the tap when something else on screen was on top of it.
  bool pressUI(const std::string& path);
  // The text of the label at the path (or of the first label below it); throws when there is none.
  std::string labelText(const std::string& path);
  // The UI kit's open panels by template name ("UIGame"), in the order they opened.
  std::vector<std::string> openPanels();
  bool isOpen(const std::string& panel);
  // The path of an open panel's page from "UIRoot" ("Layer1/UIRdmCollectPP"), or empty.
  std::string panelPath(const std::string& panel);
  // pressUI and labelText inside an open panel: ("UIRdmCollectPP", "Panel/StateFree/BtnClaim").
  bool pressInPanel(const std::string& panel, const std::string& path);
  std::string panelText(const std::string& panel, const std::string& path);
  // Whether the object at the path inside the panel is active in the hierarchy (false when missing).
  bool panelActive(const std::string& panel, const std::string& path);

  // --- the application's life, as the platform reports it (each runs one frame)
  void sendFocus(bool focus);
  void sendPause(bool paused);
  // The window's close: the engine shuts down as the program does when it ends (the quit
  // callbacks run, then every object goes). No frame can run afterwards.
  void sendQuit();

  // --- clocks
  // The server clock holds `unixSeconds` from now on, as if the time endpoint had just answered;
  // `announce` raises "EventServerCallBack" as the answer's arrival does.
  void setServerTime(std::int64_t unixSeconds, bool announce = true);
  // The device's wall clock (UTC) and its time-zone offset.
  void setDeviceTime(std::int64_t unixMs);
  void setDeviceUtcOffset(std::int64_t seconds);

  const std::vector<RaisedEvent>& events() const { return events_; }
  // The payloads of every event raised with a record of type T (named after it).
  template <class T>
  std::vector<T> eventsOf() const {
    std::vector<T> out;
    for (auto& e : events_)
      if (auto* p = std::any_cast<T>(&e.payload)) out.push_back(*p);
    return out;
  }
  void clearEvents() { events_.clear(); }
  std::vector<std::string> eventNames() const;
  std::size_t countEvents(const std::string& name) const;
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool logContains(const std::string& text) const;
  const std::string& dataFolder() const { return dataFolder_; }
  // Waits until every save handed to the program's save writer is on the disk: a test that reads
  // the data folder's files itself does this first.
  void waitForSaves();

 private:
  std::shared_ptr<eng::VirtualClock> clock_;
  std::unique_ptr<game::Program> program_;
  std::vector<RaisedEvent> events_;
  std::vector<std::string> logLines_;
  eng::Log::Sink previousSink_;
  std::string dataFolder_;
  bool ownsFolder_ = false;
};

}  // namespace testing_support
