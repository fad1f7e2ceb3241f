#pragma once
// The whole program headless (the game harness) with the advertisement SDK replaced by a fake or
// left as the desktop's simulation, and the redeem server on a loopback port of its own.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/native/fake_java_bridge.hpp"
#include "engine/native/java_bridge.hpp"
#include "engine/net/http_client.hpp"
#include "framework/core/core.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "tests/game/economy/client_rig.hpp"
#include "tests/game/economy/loopback_redeem.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/window_options.hpp"
#include "tools/redeem_server/redeem_server.hpp"

namespace economy_test {

// Installs a Java bridge for the test's lifetime, then puts the desktop's back.
class ScopedJavaBridge {
 public:
  explicit ScopedJavaBridge(std::shared_ptr<eng::native::JavaBridge> bridge) {
    eng::native::setPlatformJavaBridge(std::move(bridge));
  }
  ~ScopedJavaBridge() { eng::native::setPlatformJavaBridge(nullptr); }
};

inline constexpr const char* kStaticInfo =
    R"({"gameName":"tapmerge","pn":"com.tapmerge.desktop","appVersion":"1.2.3","deviceid":"dev-42","platform":"desktop",)"
    R"("idfa":"idfa-42","uid":"","sessionId":"","idfv":"","android_id":"","band":"b","model":"m","deviceName":"d",)"
    R"("systemVersion":"s","network":"wifi"})";
// The unit and the callback info the native side sends with each advertisement callback.
inline constexpr const char* kAdCallback =
    R"({"unitId":"native-unit","callbackInfo":{"network":"net","placementId":"p","adsourceId":"s"}})";
inline constexpr const char* kAttribution =
    R"({"attrid":"a-1","network":"Organic","campaign":"c","adgroup":"g","creative":"x"})";

class ServiceRig {
 public:
  // `fake` false keeps the desktop's simulated SDK.
  // `rewardConfig`: the reward configuration the server serves (its JSON text); none serves the
  // shipped one.
  // `window`: a real window on the X server, drawn by the software renderer.
  explicit ServiceRig(bool fake = true, std::optional<std::string> rewardConfig = std::nullopt, bool window = false)
      : fake_(fake ? std::make_shared<eng::native::FakeJavaBridge>() : nullptr), bridge_(fake_) {
    redeem::ServerDefinition def = loopbackServerDefinition();
    if (rewardConfig) def.rewardConfig = redeem::RewardConfig::parse(*rewardConfig);
    server = std::make_unique<redeem::RedeemServer>(def);
    server->start();
    if (fake_) fake_->setString("getStaticInfo", kStaticInfo);
    auto o = window ? testing_support::windowOptions() : testing_support::GameHarness::Options{};
    o.settings = loopbackSettings(server->baseUrl());
    harness = std::make_unique<testing_support::GameHarness>(o);
  }
  ~ServiceRig() { harness.reset(); }

  eng::native::FakeJavaBridge& fake() { return *fake_; }
  eng::Engine& engine() { return harness->engine(); }

  // One frame, then zero-length frames until no web request is in flight.
  void frame(double dt = 1.0 / 60.0) {
    harness->frame(dt);
    auto& http = eng::HttpClient::of(engine());
    for (int guard = 0; http.activeCount() > 0 && guard < 2000; ++guard) {
      http.wait(std::chrono::milliseconds(20));
      harness->frame(0);
    }
  }
  void advance(double seconds) {
    const int n = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) frame();
  }
  bool boot() {
    bool ok = harness->bootToFirstGame();
    frame();
    return ok;
  }
  // Sends the attribution as the native side would and lets the client start.
  void attribute(const std::string& text = kAttribution) {
    fake().send("setAttributionInfo", text);
    frame();
    frame();
  }
  // A callback of the advertisement SDK ("onReward") as the native side sends it, and the frames
  // that carry it through.
  void adCallback(const char* method, int frames = 2) {
    fake().send(method, kAdCallback);
    for (int i = 0; i < frames; ++i) frame();
  }
  // Boots, sends the attribution and checks that the cash client opened: where most tests of the
  // economy begin. Call it through ASSERT_NO_FATAL_FAILURE.
  void bootAndOpenClient() {
    ASSERT_TRUE(boot());
    frame();
    attribute();
    ASSERT_TRUE(harness->service<game::IFX>().FxReady());
  }

  template <class T>
  std::vector<T> raised() const {
    std::vector<T> out;
    for (auto& e : harness->events())
      if (e.name == T::kName)
        if (auto* p = std::any_cast<T>(&e.payload)) out.push_back(*p);
    return out;
  }
  std::size_t count(const std::string& name) const { return harness->countEvents(name); }

  std::unique_ptr<redeem::RedeemServer> server;
  std::unique_ptr<testing_support::GameHarness> harness;

 private:
  std::shared_ptr<eng::native::FakeJavaBridge> fake_;
  ScopedJavaBridge bridge_;
};

}  // namespace economy_test
