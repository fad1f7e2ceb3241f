// The advertisement service and the native bridge in the booted program, against the fake SDK.
#include <gtest/gtest.h>

#include "engine/io/files.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/zeltra/attribution_helper.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/entity/game_entity_excute.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/log_capture.hpp"

using economy_test::kAdCallback;
using economy_test::ServiceRig;
using game::ADEvent;
using game::ADStatus;
using game::IAD;

namespace {

// Boots the program against the fake SDK for each test. The pointer ad refers to a service reached
// through the rig's harness, so it may be used only while the rig lives, and it is null until
// SetUp has booted.
struct AdTest : ::testing::Test {
  ServiceRig rig;
  IAD* ad = nullptr;
  void SetUp() override {
    ASSERT_TRUE(rig.boot());
    ad = &rig.harness->service<IAD>();
  }
  // Starts a rewarded request with a video ready and lets it show.
  void showRewarded(const std::string& placement) {
    // The video has to be ready before the request, because the helper gives the task a single
    // frame to finish. With no video ready the request would still be waiting at the check below.
    rig.fake().setBool("hasReward", true);
    auto t = ad->ShowRewardAd(placement);
    rig.frame();
    ASSERT_TRUE(t.isDone());
    EXPECT_TRUE(t.result());
  }
};

TEST_F(AdTest, TheBridgeStartsTheSdkWithTheConfigurationFileUnchangedAndAsksForTheBanner) {
  auto expected = eng::io::readWholeFile(fw::defaultAssetRoot() + "/ZeltraSDKConfig.json");
  ASSERT_TRUE(expected.ok());
  auto& f = rig.fake();
  ASSERT_EQ(f.count("init"), 1u);
  // The text given to init is compared byte for byte with the asset file, so even a change of
  // spacing made on the way to the SDK would fail here.
  EXPECT_EQ(f.callsOf("init")[0].text(), expected.bytes);
  EXPECT_EQ(f.callsOf("init")[0].className, "com.zeltrasdk.zeltranativehostbridge.ZeltraNativeHostBridge");
  ASSERT_EQ(f.count("setActivity"), 1u);
  EXPECT_TRUE(std::holds_alternative<eng::native::CurrentActivity>(f.callsOf("setActivity")[0].args.at(0)));
  auto banners = f.callsOf("showOrReShowBanner");
  // Two banner requests have been made by the time the boot is over. The position argument is
  // checked on the first.
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(std::get<std::int32_t>(banners[0].args.at(0)), 1) << "at the bottom";
  EXPECT_NE(rig.engine().find("ZeltraSDK/NativeInternalObject"), nullptr);
}

TEST_F(AdTest, PauseAndResumeReachTheSdk) {
  // Removes the calls made during boot, so the list compared below holds just the pause and the
  // resume, in that order.
  rig.fake().clearCalls();
  rig.engine().setPaused(true);
  rig.engine().setPaused(false);
  EXPECT_EQ(rig.fake().methods(), (std::vector<std::string>{"onPause", "onResume"}));
}

TEST_F(AdTest, EveryCallbackBecomesAnAdEventWithTheLastRewardedPlacement) {
  struct Case {
    const char* method;
    ADStatus status;
  };
  const Case cases[] = {
      {"onRewardedVideoAdPlayStart", ADStatus::OPEN},   {"onRewardedVideoAdPlayClosed", ADStatus::CLOSE},
      {"onRewardedVideoAdPlayClicked", ADStatus::CLICK}, {"onReward", ADStatus::GIVEN},
      {"onInterstitialAdShow", ADStatus::SHOW},         {"onInterstitialAdClose", ADStatus::CLOSE},
      {"onInterstitialAdClick", ADStatus::CLICK},       {"onAdImpress", ADStatus::SHOW},
      {"onAdClick", ADStatus::CLICK},
  };
  rig.fake().send("onAdImpress", kAdCallback);
  rig.frame();
  ASSERT_EQ(rig.raised<ADEvent>().size(), 1u);
  EXPECT_EQ(rig.raised<ADEvent>()[0].UnitID, "") << "none before the first rewarded request";
  // Two placements are requested in a row, so that the events can show which is kept: each
  // callback sent afterwards carries Ad_Task, the later one.
  showRewarded("Ad_Spin");
  showRewarded("Ad_Task");
  for (auto& c : cases) rig.fake().send(c.method, kAdCallback);
  rig.fake().send("onRewardedVideoAdPlayFail", R"({"unitId":"u","code":"204","message":"no fill"})");
  rig.frame();
  auto events = rig.raised<ADEvent>();
  // One event from the callback sent before any request, nine from the table and one from the
  // failure make 11. The first sits at index 0, which is why the loop reads events[i + 1]. The two
  // rewarded requests add none, since the fake reports an advertisement only when a test sends a
  // callback.
  ASSERT_EQ(events.size(), 1u + std::size(cases) + 1u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ADEvent& e = events[i + 1];
    EXPECT_EQ(e.Status, cases[i].status) << cases[i].method;
    EXPECT_EQ(e.UnitID, "Ad_Task") << cases[i].method;
    ASSERT_TRUE(e.CallbackInfo);
    EXPECT_EQ(e.CallbackInfo->GetNetworkFirmId(), "net");
    EXPECT_EQ(e.CallbackInfo->GetNetworkPlacement(), "p");
    EXPECT_EQ(e.CallbackInfo->GetAdSourceId(), "s");
    EXPECT_FALSE(e.FailCode);
  }
  const ADEvent& fail = events.back();
  EXPECT_EQ(fail.Status, ADStatus::FAIL);
  // The placement comes from the last request and not from the payload, whose unitId is "u". The
  // code stays text, as it arrived.
  EXPECT_EQ(fail.UnitID, "Ad_Task");
  EXPECT_EQ(fail.FailCode, "204");
  EXPECT_EQ(fail.FailMessage, "no fill");
}

TEST_F(AdTest, ACallbackThatDoesNotReadIsDroppedWithALogLine) {
  test_support::LogCapture log;
  // Two different reasons for dropping a callback: a known method whose payload is not JSON, then
  // a readable payload under a method that is not known. Each leaves its method name in the log
  // and raises no event.
  rig.fake().send("onReward", "not json");
  rig.fake().send("onSomethingNew", kAdCallback);
  rig.frame();
  EXPECT_TRUE(rig.raised<ADEvent>().empty());
  EXPECT_TRUE(log.contains("onReward"));
  EXPECT_TRUE(log.contains("onSomethingNew"));
}

TEST_F(AdTest, ARewardedRequestShowsAReadyVideoBehindTheLoadingMask) {
  showRewarded("Ad_Daily");
  auto shows = rig.fake().callsOf("showReward");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "Ad_Daily");
  auto masks = rig.raised<game::EventToUIActiveLoading>();
  // The first mask event covers the wait and the second lifts it, so a request that succeeds
  // leaves no mask behind.
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_TRUE(masks[0].Active);
  EXPECT_FALSE(masks[1].Active);
  EXPECT_EQ(rig.count(game::EventTipMessage::kName), 0u);
  // A coupon pays at once, without a video.
  auto coupon = ad->ShowRewardAd("coupon", true);
  // No frame runs between the call and this check: a coupon's task is already finished when it is
  // returned, and its GIVEN event has been raised.
  ASSERT_TRUE(coupon.isDone());
  EXPECT_TRUE(coupon.result());
  auto events = rig.raised<ADEvent>();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].UnitID, "coupon");
  EXPECT_EQ(events[0].Status, ADStatus::GIVEN);
}

TEST_F(AdTest, TheReadinessWaitGivesUpAfterThreeSecondsOfGameTime) {
  rig.fake().setBool("hasReward", false);
  auto t = ad->ShowRewardAd("AD_PropHammer");
  // The mask goes up within the call itself, before any frame has run.
  EXPECT_EQ(rig.raised<game::EventToUIActiveLoading>().size(), 1u);
  // The wait is checked on both sides of its limit: at 2.9 seconds the task is pending, and at 3.1
  // it has finished with false. Giving up also lifts the mask and raises one tip, and the SDK is
  // not asked to show anything.
  rig.advance(2.9);
  EXPECT_FALSE(t.isDone());
  rig.advance(0.2);
  ASSERT_TRUE(t.isDone());
  EXPECT_FALSE(t.result());
  auto masks = rig.raised<game::EventToUIActiveLoading>();
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_FALSE(masks[1].Active);
  auto tips = rig.raised<game::EventTipMessage>();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(rig.fake().count("showReward"), 0u);
  EXPECT_TRUE(rig.raised<ADEvent>().empty());
  // A video that becomes ready during the wait is shown then.
  auto late = ad->ShowRewardAd("AD_PropAbsorb");
  rig.advance(1.0);
  // The wait of the second request is one second old when the video becomes ready, and the next
  // frame is enough to finish it with true.
  rig.fake().setBool("hasReward", true);
  rig.frame();
  ASSERT_TRUE(late.isDone());
  EXPECT_TRUE(late.result());
}

TEST_F(AdTest, InterstitialsShowOnlyWhenReadyAndTheWakeUpShowsEverySecondCall) {
  EXPECT_FALSE(ad->ShowInterstitialAD("Ad_Ins_CloseRdmPanel"));
  EXPECT_EQ(rig.fake().count("showInterstitial"), 0u);
  rig.fake().setBool("hasInterstitial", true);
  EXPECT_TRUE(ad->ShowInterstitialAD("Ad_Ins_CloseRdmPanel"));
  EXPECT_EQ(rig.fake().callsOf("showInterstitial")[0].text(), "Ad_Ins_CloseRdmPanel");
  // The interstitial left the wake-up switch off: the next call turns it on, the one after shows.
  ad->ShowWakeup("wake");
  // The count is still 1, from the interstitial shown above. The first wake-up only flips the
  // switch, and the second brings the count to 2.
  EXPECT_EQ(rig.fake().count("showInterstitial"), 1u);
  ad->ShowWakeup("wake");
  EXPECT_EQ(rig.fake().count("showInterstitial"), 2u);
  ad->HideBannerAD();
  EXPECT_EQ(rig.fake().count("hideBanner"), 1u);
}

TEST_F(AdTest, FocusAfterAFourOrFiveStarRatingOffersTheRatingCashOnce) {
  rig.attribute();
  auto& game = rig.harness->service<game::IEntityManager>().GameEntityExcute();
  // SetRateCount takes a position counted from zero, so 3 is read back as 4 stars. A focus change
  // before UseRate leaves that count in place and offers nothing.
  game.SetRateCount(3);  // four stars chosen, not submitted: nothing
  rig.engine().setFocus(false);
  rig.engine().setFocus(true);
  rig.frame();
  EXPECT_EQ(rig.count(game::FXPanel::kName), 0u);
  EXPECT_EQ(game.RateCount(), 4);
  game.UseRate();  // submitted
  rig.engine().setFocus(false);
  rig.engine().setFocus(true);
  // The count is cleared as soon as focus returns, while the offer itself waits for the frame. The
  // later focus change finds a count of 0, so the number of offers stays at 1.
  EXPECT_EQ(game.RateCount(), 0);
  EXPECT_EQ(rig.count(game::FXPanel::kName), 0u) << "not before the end of the frame";
  rig.frame();
  auto panels = rig.raised<game::FXPanel>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].EventName, "RatePP");
  EXPECT_EQ(panels[0].Currency, "PayPal");
  rig.engine().setFocus(false);
  rig.engine().setFocus(true);
  rig.frame();
  EXPECT_EQ(rig.count(game::FXPanel::kName), 1u);
}

TEST(AttributionHelper, TheFirstAttributionReachesTheListenerOnceWhicheverComesFirst) {
  using game::ZeltraSDKNS::AttributionHelper;
  using game::ZeltraSDKNS::AttributionInfo;
  // The helper is one instance shared by the whole process, so the test resets it at the start,
  // between its two halves and at the end. The first half gives the information before there is a
  // listener, and the second sets the listener first.
  AttributionHelper& h = AttributionHelper::instance();
  h.Reset();
  std::vector<std::string> heard;
  h.SetAttributionInfo(AttributionInfo{"1", "Early", "", "", ""});
  h.SetListener([&](const AttributionInfo& i) { heard.push_back(i.network); });
  h.SetAttributionInfo(AttributionInfo{"2", "Later", "", "", ""});
  EXPECT_EQ(heard, std::vector<std::string>{"Early"});
  // The stored information follows the newest call even though the listener heard only the first.
  EXPECT_EQ(h.GetAttributionInfo()->network, "Later");
  h.Reset();
  h.SetListener([&](const AttributionInfo& i) { heard.push_back(i.network); });
  h.SetAttributionInfo(AttributionInfo{"3", "After", "", "", ""});
  h.SetAttributionInfo(AttributionInfo{"4", "Again", "", "", ""});
  EXPECT_EQ(heard, (std::vector<std::string>{"Early", "After"}));
  h.Reset();
}

TEST(DesktopSdk, TheSimulationOpensTheClientAndPaysAWatchedVideo) {
  // Passing false runs the desktop simulation in place of the fake, so the events below come from
  // simulated playback and depend on game time alone.
  ServiceRig rig(false);
  ASSERT_TRUE(rig.boot());
  rig.advance(1.5);
  auto opens = rig.raised<game::FXOpen>();
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_TRUE(opens[0].Open);
  auto& fx = rig.harness->service<game::IFX>();
  auto& ad = rig.harness->service<IAD>();
  rig.advance(1.0);
  ASSERT_TRUE(ad.IsRewardReady());
  auto t = ad.ShowRewardAd("Ad_Spin");
  rig.frame();
  ASSERT_TRUE(t.isDone() && t.result());
  // Long enough for the simulated video to play and close without input. The reward is reported
  // before the close, and events of other placements are filtered out of the list.
  rig.advance(5.5);
  std::vector<ADStatus> statuses;
  for (auto& e : rig.raised<ADEvent>())
    if (e.UnitID == "Ad_Spin") statuses.push_back(e.Status);
  EXPECT_EQ(statuses, (std::vector<ADStatus>{ADStatus::OPEN, ADStatus::GIVEN, ADStatus::CLOSE}));
  EXPECT_TRUE(fx.FxReady());
}

}  // namespace
