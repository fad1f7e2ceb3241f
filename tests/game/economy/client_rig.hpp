#pragma once
// An engine with a virtual clock, the loopback redeem server on a free port, a temporary data
// folder and the redeem client on its own scene object: what the client's tests run on. Game time
// moves only by whole frames, and never while a web request is in flight (frames of zero length
// run until it has answered), so a request always leaves at a known game time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/net/http_client.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/rdm/rdm_sdk.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/redeem_server/redeem_server.hpp"

namespace economy_test {

inline constexpr const char* kBodyKey = "Dev0Key1Local234";
inline constexpr std::int64_t kServerNowMs = 1767261600000;  // 2026-01-01T10:00:00Z

inline game::RdmNS::InitInfo sampleInitInfo() {
  return game::RdmNS::InitInfo{"tapmerge", "android", "idfa-0", "1.0.0", "device-0", "Organic", "com.tapmerge.desktop"};
}

class ClientRig {
 public:
  struct Options {
    bool serverUp = true;
    std::string dataFolder;  // empty: a folder of the rig's own
    std::string bodyKey = kBodyKey;
    // Leave the address and key to the settings, as the program does.
    bool fromSettings = false;
    std::int64_t clientStartMs = kServerNowMs;
    std::int64_t serverNowMs = kServerNowMs;
  };

  ClientRig() : ClientRig(Options{}) {}
  explicit ClientRig(Options o) : options_(std::move(o)) {
    redeem::ServerDefinition def;
    def.bodyKey = kBodyKey;
    def.clockMs = [ms = options_.serverNowMs] { return ms; };
    server = std::make_unique<redeem::RedeemServer>(def);
    server->start();
    if (!options_.serverUp) server->stop();
    clock = std::make_shared<eng::VirtualClock>(options_.clientStartMs);
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{clock});
    // As in a headless run: every connection, redirects included, stays on this machine.
    eng::HttpClient::of(*engine).setConnectGuard(eng::ConnectGuard::loopbackOnly());
  }
  ~ClientRig() {
    engine->shutdown();
    engine.reset();
  }

  std::string folder() const { return options_.dataFolder.empty() ? folder_.path().string() : options_.dataFolder; }
  std::string baseUrl() const { return options_.serverUp ? server->baseUrl() : "http://127.0.0.1:9"; }

  // Creates the client (its creation asks for the server time) and lets that request answer.
  game::RdmNS::RdmSdk& create() {
    game::RdmNS::RdmSdkDef def;
    if (!options_.fromSettings) {
      def.baseUrl = baseUrl();
      def.bodyKey = options_.bodyKey;
    }
    def.dataFolder = folder();
    sdk = engine->createObject("FxSDK")->addComponent<game::RdmNS::RdmSdk>(def);
    step();
    return *sdk;
  }

  // Starts the client; its outcome is recorded as "open" or "fail:<message>".
  void init(game::RdmNS::InitInfo info = sampleInitInfo()) {
    game::RdmNS::RdmApi::Init(
        std::move(info), [this](const game::RdmNS::RdmConfig&) { outcomes.push_back("open"); },
        [this](const std::string& m) { outcomes.push_back("fail:" + m); });
    settle();
  }

  // One frame of game time, then zero-length frames until no request is in flight.
  void step(double dt = 1.0 / 60.0) {
    clock->advance(dt);
    engine->frame();
    settle();
  }
  void settle() {
    auto& http = eng::HttpClient::of(*engine);
    for (int guard = 0; http.activeCount() > 0 && guard < 2000; ++guard) {
      http.wait(std::chrono::milliseconds(20));
      engine->frame();
    }
  }
  // Steps until game time reaches `seconds`, noting when configuration requests reached the server.
  void advanceTo(double seconds) {
    while (engine->time().time < seconds - 1e-9) {
      step();
      noteConfigRequests();
    }
  }
  void noteConfigRequests() {
    std::size_t n = 0;
    for (auto& r : server->requests()) n += r.endpoint == redeem::Endpoint::Config;
    while (configRequestTimes.size() < n) configRequestTimes.push_back(engine->time().time);
  }
  std::vector<redeem::ReceivedRequest> requestsTo(redeem::Endpoint e) const {
    std::vector<redeem::ReceivedRequest> out;
    for (auto& r : server->requests())
      if (r.endpoint == e) out.push_back(r);
    return out;
  }

  std::unique_ptr<redeem::RedeemServer> server;
  std::shared_ptr<eng::VirtualClock> clock;
  std::unique_ptr<eng::Engine> engine;
  eng::Handle<game::RdmNS::RdmSdk> sdk;
  std::vector<std::string> outcomes;
  std::vector<double> configRequestTimes;

 private:
  Options options_;
  test_support::TempFolder folder_;
};

}  // namespace economy_test
