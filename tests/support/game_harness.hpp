#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/core/core.hpp"
#include "game/app/program.hpp"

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

  const std::vector<RaisedEvent>& events() const { return events_; }
  std::vector<std::string> eventNames() const;
  std::size_t countEvents(const std::string& name) const;
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool logContains(const std::string& text) const;
  const std::string& dataFolder() const { return dataFolder_; }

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
