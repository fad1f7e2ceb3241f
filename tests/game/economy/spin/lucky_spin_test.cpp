// The lucky spin in the booted program, against the fake advertisement SDK and the loopback
// redeem server, on a moved server clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/spin/ui_lucky_spin.hpp"
#include "game/economy/zeltra/zeltra_sdk_base.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/shell/ui/i_reward_anim.hpp"
#include "tests/game/economy/service_rig.hpp"

namespace {

using game::UILuckySpin;
using testing_support::GameHarness;

constexpr const char* kScreen = "UILuckySpin";
constexpr std::int64_t kMidnight = 1767225600;  // 2026-01-01T00:00:00Z; the harness's device runs on UTC
constexpr std::int64_t kDay = 86400;

// Both results make five full turns, 5 * 360 = 1800 degrees, and the Amazon one goes a segment
// further: 1800 + 45 = 1845. Of the ten draws tried, 0 to 5 give PayPal and 6 to 9 give Amazon,
// and angle, currency and event name must always agree.
TEST(LuckySpinResult, ADrawAboveFiveStopsOnTheAmazonSegment) {
  for (int draw = 0; draw < 10; ++draw) {
    SCOPED_TRACE(draw);
    const auto r = UILuckySpin::ResultOf(draw, 45);
    const bool amazon = draw > 5;
    EXPECT_FLOAT_EQ(r.target, amazon ? 1845.0f : 1800.0f);
    EXPECT_STREQ(r.currency, amazon ? "Amazon" : "PayPal");
    EXPECT_STREQ(r.event, amazon ? "WheelAM" : "WheelPP");
  }
}

// Starts each test with an opened cash client, a video ready to play and the server clock at noon,
// far enough from midnight that a test changes the day only when it sets the clock itself.
struct Spin : ::testing::Test {
  economy_test::ServiceRig rig;
  void SetUp() override {
    // The rig's own ASSERTs return only from the function they stand in; this wrapper stops SetUp
    // as well when one of them fails.
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    rig.fake().setBool("hasReward", true);
    h().setServerTime(kMidnight + 12 * 3600);
    // The cash-event service logs every event named to it.
    game::ZeltraSDKNS::ZeltraSDKBase::debug = true;
  }
  // The flag is static, so it is put back to what it was before this fixture, whatever the test
  // did.
  void TearDown() override { game::ZeltraSDKNS::ZeltraSDKBase::debug = debug_; }
  // The collect popups that a wheel's offer opens over the screen.
  void closePopups() {
    for (const char* popup : {"UIRdmCollectPP", "UIRdmCollectAM"})
      if (h().isOpen(popup)) h().service<game::IUI>().CloseUI(popup, {});
    rig.frame();
    rig.frame();
  }
  // Read while the fixture is being constructed, which is before SetUp turns the flag on.
  bool debug_ = game::ZeltraSDKNS::ZeltraSDKBase::debug;
  GameHarness& h() { return *rig.harness; }
  game::SpinEntityExecute& record() { return h().service<game::IEntityManager>().Get<game::SpinEntityExecute>(); }
  void open() {
    h().service<game::IUI>().OpenUI(kScreen, nullptr, {});
    rig.frame();
    rig.frame();
  }
  void close() {
    h().service<game::IUI>().CloseUI(kScreen, {});
    rig.frame();
    rig.frame();
  }
  // Null when the page is not there, has no host or runs another behaviour. The pointer belongs to
  // the opened page, so the tests ask for it again instead of keeping it across a close.
  UILuckySpin* screen() {
    auto* page = h().service<game::IUI>().GetUI(kScreen);
    auto* host = page ? page->host.get() : nullptr;
    return host ? dynamic_cast<UILuckySpin*>(host->behaviour()) : nullptr;
  }
  bool freeLook() { return h().panelActive(kScreen, "Panel/go_BtnSpin/Free"); }
  bool adMark() { return h().panelActive(kScreen, "Panel/go_BtnSpin/go_iconad"); }
  void native(const char* method) {
    // One frame instead of the rig's usual two, so that rewards sent in a row arrive while the
    // first spin is still turning.
    rig.adCallback(method, 1);
  }
  bool pressSpin() { return h().pressInPanel(kScreen, "Panel/go_BtnSpin"); }
  // The cash events named to the cash-event service, as it logs them.
  int named(const std::string& currency, const std::string& event) {
    int n = 0;
    // Each matching log line adds 1. The count covers the whole log and not only the latest spin,
    // so a test that spins repeatedly compares it with an earlier reading. It depends on the debug
    // flag set in SetUp.
    for (const auto& l : h().logLines()) n += l.find("currency : " + currency + ", " + event) != std::string::npos;
    return n;
  }
  int wheelEvents() { return named("PayPal", "WheelPP") + named("Amazon", "WheelAM"); }
  // The rotation as it stands, with its full turns still in it. The screen has to be open, since
  // the page is used without a check.
  float wheelAngle() {
    auto* page = h().service<game::IUI>().GetUI(kScreen);
    return page->gameObject()->transform().find("Panel/go_GroupSpin")->localRotation();
  }
};

TEST_F(Spin, OneFreeSpinALocalDayThenTheAdvertisementMark) {
  // Forty seconds before midnight: the whole spin fits into this day, and the next opening needs
  // only a minute's step to reach the following one.
  h().setServerTime(kMidnight + kDay - 40);  // 23:59:20
  open();
  ASSERT_TRUE(h().isOpen(kScreen));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 1u);
  EXPECT_EQ(h().service<game::IRewardAnim>().GetTopUI(), kScreen);
  EXPECT_TRUE(freeLook());
  EXPECT_FALSE(adMark());
  rig.fake().clearCalls();
  ASSERT_TRUE(pressSpin());
  EXPECT_TRUE(rig.fake().callsOf("showReward").empty()) << "the free spin needs no video";
  EXPECT_EQ(record().SpinTimes(), 1);
  // The record keeps the number of the day and not the moment, which is why the next free spin
  // depends on midnight and not on 24 hours having passed.
  EXPECT_EQ(record().Entity.LastTimeStampDays, game::TimeUtil::TimeStampToDays(kMidnight + kDay - 40));
  EXPECT_TRUE(screen()->Spinning());
  rig.advance(3.4);
  EXPECT_FALSE(screen()->Spinning());
  EXPECT_EQ(wheelEvents(), 1);
  // The wheel stopped where its event says.
  const float angle = std::fmod(wheelAngle(), 360.0f);
  // fmod drops the full turns and keeps the sign: with a segment of 45 degrees, a wheel at -1845
  // reads -45 and one at -1800 reads 0. The logged event tells which of the two to expect, as the
  // draw itself is random.
  if (named("PayPal", "WheelPP"))
    EXPECT_NEAR(angle, 0.0f, 0.01f);
  else
    EXPECT_NEAR(angle, -screen()->SegmentAngle(), 0.01f);
  EXPECT_FALSE(freeLook());
  EXPECT_TRUE(adMark());
  closePopups();

  // Pressed again the same day: a video, and no spin until it pays.
  rig.fake().clearCalls();
  ASSERT_TRUE(pressSpin());
  rig.frame();
  auto shows = rig.fake().callsOf("showReward");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "Ad_Spin");
  EXPECT_EQ(record().SpinTimes(), 1);
  // The video is closed without an onReward before it, and only that callback earns a spin.
  native("onRewardedVideoAdPlayClosed");
  EXPECT_EQ(record().SpinTimes(), 1) << "an unwatched video gives nothing";
  close();
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 0u);
  EXPECT_TRUE(h().service<game::IRewardAnim>().GetTopUI().empty());

  // Only 60 seconds after the first opening, but on a new day.
  h().setServerTime(kMidnight + kDay + 20);  // 00:00:20 the next day
  open();
  EXPECT_TRUE(freeLook()) << "a new local day brings a new free spin";
  EXPECT_FALSE(adMark());
}

TEST_F(Spin, TwoPaidRewardsInQuickSuccessionGiveTwoSpinsInTurn) {
  // Marks this day's free spin as used, so the press below asks for a video.
  record().UpdateFreeTimeStamp(kMidnight + 12 * 3600);
  open();
  ASSERT_TRUE(adMark());
  ASSERT_TRUE(pressSpin());
  rig.frame();
  native("onReward");
  // Arrives while the first spin turns. The reward must not be lost and must not restart the
  // wheel, so it is queued.
  native("onReward");
  EXPECT_EQ(record().SpinTimes(), 1) << "the second waits for the first";
  EXPECT_EQ(screen()->QueuedSpins(), 1);
  // Long enough for the first turn to end and the queued spin to begin, but not for that one to
  // finish: two spins are counted, one event is sent.
  rig.advance(3.3);
  EXPECT_EQ(record().SpinTimes(), 2) << "then it runs";
  EXPECT_EQ(wheelEvents(), 1);
  EXPECT_TRUE(screen()->Spinning());
  rig.advance(3.3);
  EXPECT_EQ(wheelEvents(), 2);
  EXPECT_FALSE(screen()->Spinning());
  EXPECT_EQ(screen()->QueuedSpins(), 0);
  // Every spin starts from within one turn, so each turns at least five times round.
  EXPECT_GT(std::fabs(wheelAngle()), 1799.0f);
  // The second spin must not add its five turns to the first one's. Its start is brought within
  // one turn, so the end lies between 1800 and 2160 degrees; without that it would be near 3600.
  EXPECT_LT(std::fabs(wheelAngle()), 1800.0f + 360.0f);
}

// Closed 1 s into the turn: every spin that began sends its wheel event once, at the close, and
// a paid spin still waiting for the wheel is spun then too.
TEST_F(Spin, ClosingDuringTheTurnStillSendsEachSpinsEventOnce) {
  // One spin turns and the others wait, so three rewards mean one turning and two queued. Without
  // a reward the press itself starts the free spin, which makes one spin as well.
  struct Case {
    const char* name;
    int rewards;  // videos watched for spins; 0 is the day's free spin
    int spins;
  };
  const Case cases[] = {{"free", 0, 1}, {"paid", 1, 1}, {"paid, one more waiting", 2, 2}, {"paid, two more waiting", 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case begins with no spins and a free spin on offer; the paid cases then use the free
    // one up.
    record().Entity.SpinTimes = 0;
    record().Entity.LastTimeStampDays = 0;
    if (c.rewards > 0) record().UpdateFreeTimeStamp(kMidnight + 12 * 3600);
    // The log still holds the events of the earlier cases, so only the difference from here on
    // counts.
    const int before = wheelEvents();
    h().clearEvents();
    open();
    ASSERT_TRUE(pressSpin());
    rig.frame();
    for (int i = 0; i < c.rewards; ++i) native("onReward");
    ASSERT_TRUE(screen()->Spinning());
    EXPECT_EQ(screen()->QueuedSpins(), c.spins - 1);
    rig.advance(1.0);
    EXPECT_EQ(wheelEvents(), before) << "the wheel is still turning";
    close();
    EXPECT_FALSE(h().isOpen(kScreen));
    EXPECT_EQ(wheelEvents() - before, c.spins) << "sent at the close";
    EXPECT_EQ(record().SpinTimes(), c.spins);
    EXPECT_FALSE(rig.raised<game::FXPanel>().empty()) << "the first offer's popup is announced";
    // Longer than a full turn, so a timer or tween that survived the close would have sent its
    // event a second time by now.
    rig.advance(5.0);
    EXPECT_EQ(wheelEvents() - before, c.spins) << "and never again";
    closePopups();
    open();
    EXPECT_FALSE(screen()->Spinning());
    EXPECT_EQ(screen()->QueuedSpins(), 0);
    rig.advance(4.0);
    EXPECT_EQ(wheelEvents() - before, c.spins) << "nothing left over for the next opening";
    EXPECT_EQ(record().SpinTimes(), c.spins);
    close();
  }
}

TEST_F(Spin, MilestonesGiveATicketThenAmazonThenPayPalAndStartAgain) {
  auto& global = h().service<game::IEntityManager>().Get<game::RdmGlobalEntityExcute>();
  // One spin short of the first gift, whose button can be pressed already but gives nothing yet.
  record().Entity.SpinTimes = 3;
  open();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ImgReward1"));
  EXPECT_EQ(global.RedeemTickCount(), 0) << "three spins are not four";
  ASSERT_TRUE(pressSpin());
  rig.advance(3.4);
  ASSERT_EQ(record().SpinTimes(), 4);
  closePopups();
  h().clearEvents();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ImgReward1"));
  EXPECT_EQ(global.RedeemTickCount(), 1);
  auto res = h().eventsOf<game::EventToUIResReward>();
  ASSERT_EQ(res.size(), 1u);
  EXPECT_EQ(res[0].ResName, "Tick");
  EXPECT_EQ(res[0].RewardCount, 1);
  // Taken gifts are stored by the number of spins they need, so the first one is entered as 4.
  EXPECT_EQ(record().GainOtherReward(), (std::vector<std::int32_t>{4}));
  // The press may or may not be accepted, so its result is ignored; what matters is that the
  // ticket count stays at 1.
  h().pressInPanel(kScreen, "Panel/go_ImgReward1");
  EXPECT_EQ(global.RedeemTickCount(), 1) << "a gift is taken once";
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ImgReward2"));
  EXPECT_EQ(record().GainOtherReward().size(), 1u) << "eight spins are not made yet";

  // Twelve spins satisfy both remaining gifts, the one for eight and the one for twelve. The
  // screen is closed and opened again after the record is changed directly.
  record().Entity.SpinTimes = 12;
  close();
  open();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ImgReward2"));
  closePopups();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ImgReward3"));
  closePopups();
  EXPECT_EQ(named("Amazon", "SpinAM1"), 1);
  EXPECT_EQ(named("PayPal", "SpinPP1"), 1);
  close();
  // The new cycle is checked after a reopening: the spin count and the list of taken gifts have to
  // be emptied together, or the next round's gifts would count as already taken.
  open();
  EXPECT_EQ(record().SpinTimes(), 0) << "all three taken at twelve spins: a new cycle";
  EXPECT_TRUE(record().GainOtherReward().empty());
}

TEST_F(Spin, AWheelWithoutSegmentsIsRefused) {
  // A template whose wheel lost its segments.
  auto& assets = h().service<fw::AssetLoader>();
  // Registered under the screen's own prefab path before it opens, so the screen is built from
  // this template. The wheel and its item group exist, but the group has no children.
  assets.registerTemplate("Assets/Asset/Prefabs/UI/UILuckySpin.prefab", [](eng::Engine& e, eng::Transform* parent) {
    auto* page = e.createObject(kScreen, parent);
    eng::ui::rectOf(*page).set(eng::ui::RectDef::stretch());
    auto* panel = eng::ui::createObject(e, "Panel", &page->transform(), eng::ui::RectDef::stretch());
    auto* wheel = eng::ui::createObject(e, "go_GroupSpin", &panel->transform(), eng::ui::RectDef::stretch());
    eng::ui::createObject(e, "go_GroupItems", &wheel->transform(), eng::ui::RectDef::stretch());
    return page;
  });
  h().service<game::IUI>().OpenUI<UILuckySpin>();
  rig.frame();
  rig.frame();
  auto* s = screen();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(h().logContains("no segments"));
  // Called directly because this template has no spin button. The click and the reward callback
  // below are two separate ways to a spin, and neither may count one.
  s->OnSpinClick();
  rig.advance(0.5);
  EXPECT_EQ(record().SpinTimes(), 0);
  rig.fake().send("onReward", economy_test::kAdCallback);
  rig.advance(0.5);
  EXPECT_EQ(record().SpinTimes(), 0);
}

}  // namespace
