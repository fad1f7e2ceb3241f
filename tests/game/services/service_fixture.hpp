#pragma once
// An engine on a virtual clock with the systems the services use (tasks, web requests, name
// lookups, audio on the null back end) and a core that is the main one, for testing one service
// without booting the whole program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/name_resolver.hpp"
#include "framework/core/core.hpp"

namespace service_test {

// 2026-01-01T10:00:00Z
inline constexpr std::int64_t kStartUnixMs = 1767261600000;

struct ServiceWorld {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>(kStartUnixMs);
  eng::Engine engine{eng::EngineConfig{clock}};
  eng::NullAudioDevice* audio = nullptr;
  std::unique_ptr<fw::Core> core;

  ServiceWorld() {
    eng::Scheduler::of(engine);
    // As in a headless run: every connection, redirects included, stays on this machine.
    eng::HttpClient::of(engine).setConnectGuard(eng::ConnectGuard::loopbackOnly());
    eng::NameResolver::of(engine);
    auto device = std::make_unique<eng::NullAudioDevice>();
    audio = device.get();
    eng::AudioSystem::install(engine, std::move(device));
    core = std::make_unique<fw::Core>();
    engine.frame();
  }
  ~ServiceWorld() {
    core.reset();
    engine.shutdown();
  }

  void frame(double dt = 1.0 / 60.0) {
    clock->advance(dt);
    engine.frame();
  }
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // Whole frames of `dt` covering `seconds`.
  void advance(double seconds, double dt = 1.0 / 60.0) { frames(static_cast<int>(seconds / dt + 0.5), dt); }
  template <class I>
  void provide(I& instance) {
    core->container().bindInstance<I>(instance);
  }
};

}  // namespace service_test
