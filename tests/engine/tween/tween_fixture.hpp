#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/value_tweens.hpp"

// An engine on a virtual clock, advanced a 60th of a second a frame. Frame n has played n/60 s,
// so a tween made before the first frame reaches t seconds in frame ceil(60 t).
struct TweenFixture : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  eng::TweenManager& manager = eng::TweenManager::of(engine);

  void step(double dt = 1.0 / 60) {
    clock->advance(dt);
    engine.frame();
  }
  void steps(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) step(dt);
  }
  // Steps until the frame with this number has run.
  void toFrame(std::int64_t frame) {
    while (engine.time().frameCount < frame) step();
  }
  std::int64_t frame() const { return engine.time().frameCount; }
  eng::GameObject* object(const char* name = "obj") { return engine.createObject(name); }
};

// Collects warnings for the life of the scope.
struct LogCapture {
  std::vector<std::string> warnings;
  eng::Log::Sink previous;
  LogCapture() {
    previous = eng::Log::setSink([this](eng::LogLevel level, std::string_view line) {
      if (level >= eng::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  ~LogCapture() { eng::Log::setSink(std::move(previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};
