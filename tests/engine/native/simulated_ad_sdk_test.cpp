/*
 * Plays through the simulated ad SDK as the game would use it: static calls by class and method
 * name go in, and answers come back as native messages to an object in the engine. Loading,
 * playing and closing take virtual time, so the tests advance the clock frame by frame and compare
 * the order of the messages. An ad must have loaded after init before it can be shown, and after a
 * show the next one has to load again.
 */
#include "engine/native/simulated_ad_sdk.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/native/device_info.hpp"

using eng::native::AdOverlay;
using eng::native::SimulatedAdSdk;
using eng::native::SimulatedAdSdkDef;

namespace {

// Keeps the method and the JSON text apart, so that tests can compare the order of methods and
// parse single payloads.
struct Recorder final : eng::native::NativeMessageReceiver {
  std::vector<std::pair<std::string, std::string>>* seen = nullptr;
  void onNativeMessage(const std::string& method, const std::string& text) override { seen->emplace_back(method, text); }
};

struct SimulatedSdkTest : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  std::vector<std::pair<std::string, std::string>> seen;
  std::string cls = SimulatedAdSdkDef{}.className;

  void SetUp() override {
    // The SDK's answers are addressed to this object name; without the object no message would
    // reach the list.
    engine.createObject("NativeInternalObject")->addComponent<Recorder>()->seen = &seen;
    frame(0);
  }
  void frame(double dt = 1.0 / 60.0) {
    clock->advance(dt);
    engine.frame();
  }
  void advance(double seconds) {
    // Steps of 0.1 s let events fall into separate frames. The small margin absorbs rounding: ten
    // additions of 0.1 give slightly less than 1.0, so advance(1.0) would otherwise run an
    // eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) frame(0.1);
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (auto& [m, t] : seen) out.push_back(m);
    return out;
  }
};

TEST_F(SimulatedSdkTest, InitAnswersWithTheAttributionAfterAShortDelayThenAdsLoad) {
  SimulatedAdSdk sdk;
  sdk.callStatic(cls, "setActivity", {eng::native::CurrentActivity{}});
  sdk.callStatic(cls, "init", {std::string(R"({"appId":"x"})")});
  EXPECT_EQ(sdk.configText(), R"({"appId":"x"})");
  EXPECT_FALSE(sdk.callStaticBool(cls, "hasReward", {}));
  // Time since init: still silent at 0.5 s, attribution in by 1.2 s but no interstitial yet, and
  // both kinds of ad ready by 2.2 s.
  advance(0.5);
  EXPECT_TRUE(seen.empty());
  advance(0.7);
  ASSERT_EQ(methods(), (std::vector<std::string>{"setAttributionInfo"}));
  EXPECT_EQ(nlohmann::json::parse(seen[0].second).at("network"), "Organic");
  EXPECT_FALSE(sdk.callStaticBool(cls, "hasInterstitial", {}));
  advance(1.0);
  EXPECT_TRUE(sdk.callStaticBool(cls, "hasReward", {}));
  EXPECT_TRUE(sdk.callStaticBool(cls, "hasInterstitial", {}));
}

TEST_F(SimulatedSdkTest, ARewardedVideoPlaysThenPaysThenClosesAndTheNextOneLoads) {
  SimulatedAdSdk sdk;
  sdk.callStatic(cls, "init", {std::string("{}")});
  // Long enough for the first ads to load; the attribution message that came meanwhile is cleared
  // next.
  advance(2.1);
  seen.clear();
  sdk.callStatic(cls, "showReward", {std::string("Ad_Spin")});
  EXPECT_EQ(sdk.overlay().kind, AdOverlay::Kind::Rewarded);
  EXPECT_EQ(sdk.overlay().placement, "Ad_Spin");
  EXPECT_FALSE(sdk.callStaticBool(cls, "hasReward", {})) << "nothing else shows meanwhile";
  frame();
  EXPECT_EQ(methods(), (std::vector<std::string>{"onRewardedVideoAdPlayStart"}));
  EXPECT_EQ(nlohmann::json::parse(seen[0].second).at("callbackInfo").at("placementId"), "Ad_Spin");
  // One frame of 1/60 s plus 4.8 s is about 4.82 s, so the video still runs. The next 0.3 s bring
  // it to about 5.12 s, past its end.
  advance(4.8);
  EXPECT_TRUE(sdk.overlay().showing());
  advance(0.3);
  EXPECT_EQ(methods(), (std::vector<std::string>{"onRewardedVideoAdPlayStart", "onReward", "onRewardedVideoAdPlayClosed"}));
  EXPECT_FALSE(sdk.overlay().showing());
  // The shown ad is used up, and a new one is ready only after another loading time.
  EXPECT_FALSE(sdk.callStaticBool(cls, "hasReward", {}));
  advance(2.1);
  EXPECT_TRUE(sdk.callStaticBool(cls, "hasReward", {}));
}

TEST_F(SimulatedSdkTest, TheCloseControlEndsAShowAndAVideoClosedEarlyPaysNothing) {
  SimulatedAdSdkDef def;
  // The overlay now stays up after the video has ended, until pressClose().
  def.closeByItself = false;
  // The reward is due at 5 s of playing: 2.0 closes before it and gets none, 6.0 closes after it
  // and is paid.
  for (double watched : {2.0, 6.0}) {
    SimulatedAdSdk sdk(def);
    sdk.callStatic(cls, "init", {std::string()});
    advance(2.1);
    seen.clear();
    sdk.callStatic(cls, "showReward", {std::string("p")});
    advance(watched);
    EXPECT_TRUE(sdk.overlay().showing()) << "it waits for the close control";
    sdk.pressClose();
    EXPECT_FALSE(sdk.overlay().showing());
    // Closing takes the overlay down at once, but its message needs a frame to arrive.
    frame();
    if (watched < 5.0)
      EXPECT_EQ(methods(), (std::vector<std::string>{"onRewardedVideoAdPlayStart", "onRewardedVideoAdPlayClosed"}));
    else
      EXPECT_EQ(methods(), (std::vector<std::string>{"onRewardedVideoAdPlayStart", "onReward", "onRewardedVideoAdPlayClosed"}));
  }
}

TEST_F(SimulatedSdkTest, InterstitialsBannersAndAShowWithoutAnAdReportWhatAPhoneWould) {
  SimulatedAdSdk sdk;
  // Nothing has loaded before init, so this show answers with a failure message and not with
  // silence.
  sdk.callStatic(cls, "showReward", {std::string("early")});
  sdk.callStatic(cls, "showOrReShowBanner", {std::int32_t{1}});
  // The banner is already visible, and the two calls together report a single impression.
  sdk.callStatic(cls, "showOrReShowBanner", {std::int32_t{1}});
  EXPECT_TRUE(sdk.bannerVisible());
  frame();
  EXPECT_EQ(methods(), (std::vector<std::string>{"onRewardedVideoAdPlayFail", "onAdImpress"}));
  seen.clear();
  sdk.callStatic(cls, "hideBanner", {});
  EXPECT_FALSE(sdk.bannerVisible());
  sdk.callStatic(cls, "init", {std::string()});
  advance(2.1);
  seen.clear();
  sdk.callStatic(cls, "showInterstitial", {std::string("Ad_Ins_CloseRdmPanel")});
  EXPECT_EQ(sdk.overlay().kind, AdOverlay::Kind::Interstitial);
  // The interstitial closes by itself within this time and, unlike a rewarded video, sends no
  // reward message.
  advance(3.1);
  EXPECT_EQ(methods(), (std::vector<std::string>{"onInterstitialAdShow", "onInterstitialAdClose"}));
}

TEST_F(SimulatedSdkTest, DeviceInformationLogEntriesAndPauseCallsAreAnswered) {
  SimulatedAdSdk sdk;
  auto info = nlohmann::json::parse(sdk.callStaticString(cls, "getStaticInfo", {}));
  for (const char* member : {"gameName", "pn", "appVersion", "deviceid", "platform", "idfa", "uid", "sessionId", "idfv",
                             "android_id", "band", "model", "deviceName", "systemVersion", "network"})
    EXPECT_TRUE(info.at(member).is_string()) << member;
  EXPECT_EQ(info.at("pn"), eng::native::platformDeviceInfo().applicationIdentifier());
  sdk.callStatic(cls, "log", {std::string(R"({"eventName":"rdm_open","params":{}})")});
  sdk.callStatic(cls, "onPause", {});
  sdk.callStatic(cls, "onResume", {});
  // Log entries are kept as the exact text passed in, not parsed and printed again.
  EXPECT_EQ(sdk.loggedEvents(), (std::vector<std::string>{R"({"eventName":"rdm_open","params":{}})"}));
  EXPECT_EQ(sdk.pauseCount(), 1);
  EXPECT_EQ(sdk.resumeCount(), 1);
  EXPECT_FALSE(sdk.callStaticBool("some.other.Class", "hasReward", {}));
}

}  // namespace
