// The daily screen in the booted program, against the fake advertisement SDK and the loopback
// redeem server, on a moved server clock: the seven-day sign-in and the online-time rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/daily/item_sign.hpp"
#include "game/economy/daily/ui_rdm_daily.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/zeltra/zeltra_sdk_base.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/economy/service_rig.hpp"

namespace {

using game::ESignStaus;
using game::UIRdmDaily;
using testing_support::GameHarness;

constexpr const char* kScreen = "UIRdmDaily";
constexpr std::int64_t kMidnight = 1767225600;  // 2026-01-01T00:00:00Z; the harness's device runs on UTC
constexpr std::int64_t kDay = 86400;

// The bar has three equal gaps between its four icons, so the expected fill is (gained - 1 +
// online / threshold) / 3, held between 0 and 1. With two rewards gained and 300 of 720 seconds
// online that is (1 + 0.4167) / 3, about 0.472. With none gained the bar stays empty however long
// the player has been online.
TEST(DailyFill, FromIconToIconInFloatingPointAndNeverPastTheEnds) {
  struct Case {
    int gained;
    double online;
    double threshold;
    float fill;
  };
  const Case cases[] = {
      {0, 100, 180, 0.0f},                         // the first icon stands at the start
      {1, 0, 420, 0.0f},                           // at the first icon
      {1, 210, 420, 0.5f / 3},                     // half way to the second: no whole-number division
      {2, 300, 720, (300.0f / 720 + 1) / 3},
      {3, 1200, 1200, 1.0f},
      {3, 5000, 1200, 1.0f},                       // past the threshold: clamped
      {4, 0, 1200, 1.0f},                          // all four claimed
  };
  for (const auto& c : cases) {
    // The trace packs both inputs into one number, so a failure names its row: two gained at 300
    // seconds reads 20300.
    SCOPED_TRACE(c.gained * 10000 + c.online);
    EXPECT_NEAR(UIRdmDaily::FillOf(c.gained, c.online, c.threshold), c.fill, 1e-6);
  }
}

// Each test gets a fresh rig with the redeem client already open, then sets the day with onDay()
// before it opens the screen. The tests prepare a state by writing straight into the daily record,
// and read the outcome from the screen, the log and the raised events.
struct Daily : ::testing::Test {
  economy_test::ServiceRig rig;
  void SetUp() override {
    // A fatal failure inside the helper returns only from the helper; this wrapper also ends
    // SetUp, so nothing goes on with a half-booted program.
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    game::ZeltraSDKNS::ZeltraSDKBase::debug = true;  // the cash-event service logs each event named to it
  }
  void TearDown() override { game::ZeltraSDKNS::ZeltraSDKBase::debug = debug_; }
  // The flag is static and outlives the fixture. Its value is taken while the fixture is
  // constructed, before SetUp turns it on, so TearDown can put back what was there.
  bool debug_ = game::ZeltraSDKNS::ZeltraSDKBase::debug;

  GameHarness& h() { return *rig.harness; }
  // The reference is to the live record, so a test's writes to Entity are seen by the program
  // itself.
  game::DailyEntityExcute& record() { return h().service<game::IEntityManager>().Get<game::DailyEntityExcute>(); }
  // Noon of the n-th day from 2026-01-01, announced as the server's answer (so the day changes).
  void onDay(int n) {
    // Noon keeps twelve hours clear of both midnights, so advancing the clock by seconds can't
    // slip into another day. For n = 4 the time is 1767225600 + 345600 + 43200 = 1767614400.
    h().setServerTime(kMidnight + n * kDay + 12 * 3600);
    rig.frame();
  }
  void open() {
    h().service<game::IUI>().OpenUI(kScreen, nullptr, {});
    rig.frame();
  }
  void closePopups() {
    // Either popup may or may not be up after a reward, so each is closed only if open.
    for (const char* popup : {"UIRdmCollectPP", "UIRdmCollectAM"})
      if (h().isOpen(popup)) h().service<game::IUI>().CloseUI(popup, {});
    rig.frame();
    rig.frame();
  }
  // The path is relative to the screen's root, and the result is null when the UI service has no
  // such page. status() and fill() use the result directly, so they need the screen open.
  eng::Transform* find(const std::string& path) {
    auto* page = h().service<game::IUI>().GetUI(kScreen);
    return page ? page->gameObject()->transform().find(path) : nullptr;
  }
  ESignStaus status(int day) {
    auto* t = find("Panel/go_ContainerItems/Day" + std::to_string(day));
    return t->gameObject().getComponent<game::ItemSign>()->Status();
  }
  std::vector<ESignStaus> statuses() {
    std::vector<ESignStaus> out;
    for (int d = 1; d <= 7; ++d) out.push_back(status(d));
    return out;
  }
  // This reads the fill of the drawn image, so it also covers the screen passing its values to
  // FillOf and applying the result.
  float fill() { return find("Panel/go_Bar/go_Fill")->gameObject().getComponent<eng::ui::Image>()->fillAmount(); }
  // Counts log lines, adding 0 or 1 for each line. Earlier lines may match too, so callers take
  // the count before an action and compare the difference.
  int named(const std::string& currency, const std::string& event) {
    int n = 0;
    for (const auto& l : h().logLines()) n += l.find("currency : " + currency + ", " + event) != std::string::npos;
    return n;
  }
  // The sign-in and the online rewards share this one red-point key. Callers clear the events
  // first, so that front() is the first point raised by the action under test.
  std::vector<game::EventToUIRedPoint> dailyPoints() {
    std::vector<game::EventToUIRedPoint> out;
    for (auto& r : h().eventsOf<game::EventToUIRedPoint>())
      if (r.RedPointKey == "onlinereward") out.push_back(r);
    return out;
  }
};

// Example: expected(2, true) gives days 1 and 2 signed, day 3 open for today and days 4 to 7 shut;
// with false, day 3 is shut as well. At seven signed days the flag no longer matters.
std::vector<ESignStaus> expected(int signedDays, bool todayOpen) {
  std::vector<ESignStaus> out;
  for (int d = 1; d <= 7; ++d) {
    if (d <= signedDays)
      out.push_back(ESignStaus::ESignSuc);
    else if (d == signedDays + 1 && todayOpen)
      out.push_back(ESignStaus::ESignToday);
    else
      out.push_back(ESignStaus::ESignCannt);
  }
  return out;
}

TEST_F(Daily, TheSignCycleRunsSevenDaysAndStartsAgainAfterTheSeventh) {
  // The zero-based day is also the number of signatures made so far, so the item to press is day +
  // 1.
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    onDay(day);
    open();
    ASSERT_TRUE(h().isOpen(kScreen));
    EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 1u);
    EXPECT_EQ(statuses(), expected(day, true));
    EXPECT_EQ(h().panelText(kScreen, "Panel/go_ContainerItems/Day" + std::to_string(day + 1) + "/TxtTitle"),
              "DAY" + std::to_string(day + 1));
    h().clearEvents();
    const int before = named("PayPal", "SignPP");
    ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ContainerItems/Day" + std::to_string(day + 1)));
    rig.frame();
    EXPECT_FALSE(h().isOpen(kScreen)) << "a signature closes the screen";
    EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 0u);
    EXPECT_EQ(named("PayPal", "SignPP"), before + 1);
    auto points = dailyPoints();
    // front() on an empty vector is undefined, so the test must stop here if no point was raised.
    ASSERT_FALSE(points.empty());
    EXPECT_FALSE(points.front().IsTip) << "signed, and no online reward waits";
    closePopups();
    // The same day again: signed, the next day still shut.
    open();
    EXPECT_EQ(statuses(), expected(day + 1, false));
    h().service<game::IUI>().CloseUI(kScreen, {});
    rig.frame();
  }
  EXPECT_EQ(record().Entity.SignCount, 7);
  onDay(7);
  // The count is back to zero before the screen is opened, so the reset belongs to the day change
  // and not to the screen.
  EXPECT_EQ(record().Entity.SignCount, 0) << "the day change after the seventh starts a new cycle";
  open();
  EXPECT_EQ(statuses(), expected(0, true));
}

TEST_F(Daily, MissedDaysDoNotResetTheCycle) {
  onDay(0);
  open();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_ContainerItems/Day1"));
  rig.frame();
  closePopups();
  onDay(4);
  open();
  // Three days were skipped, yet the open item is Day2: the number of signatures chooses it, not
  // the calendar.
  EXPECT_EQ(statuses(), expected(1, true));
}

TEST_F(Daily, TheOnlineBarAndCountdownFollowTheCoordinator) {
  onDay(0);
  auto& d = record();
  // One in the morning of the same day as onDay(0)'s noon. With the sign-in done, the red point at
  // the end depends on the online rewards alone.
  d.Entity.LastSignTimeStamp = kMidnight + 3600;  // signed today
  // With two rewards gained the bar works toward the third, at 720 seconds. The 300 stored seconds
  // leave 420, shown as 07:00.
  d.Entity.TodayGainOnlineTimes = 2;
  d.Entity.TodayOnlineSec = 300;
  // Seconds counted but not yet stored would shift the exact countdown and fill checked below.
  ASSERT_EQ(game::AppManager::Ins().UnsavedOnlineSeconds(), 0);
  open();
  EXPECT_EQ(h().panelText(kScreen, "Panel/go_TxtTime"), "07:00");
  EXPECT_NEAR(fill(), (300.0f / 720 + 1) / 3, 1e-5);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(h().panelActive(kScreen, "Panel/go_AmzIcons/Icon" + std::to_string(i) + "/Claimed"), i < 2) << i;
  EXPECT_EQ(h().panelText(kScreen, "Panel/go_AmzIcons/Icon2/Minutes"), "12m");
  // The button shows during the countdown too; only the caption waits until a reward can be
  // claimed.
  EXPECT_TRUE(h().panelActive(kScreen, "Panel/go_BtnClaim"));
  EXPECT_FALSE(h().panelActive(kScreen, "Panel/go_TxtClaim"));

  // A press before the reward is earned does nothing.
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_BtnClaim"));
  EXPECT_TRUE(h().isOpen(kScreen));
  EXPECT_EQ(d.TodayGainOnlineTimes(), 2);

  rig.advance(10.0);
  const auto total = game::AppManager::Ins().OnlineTotalDuration();
  // Ten seconds on top of 300 should give 310; one less is allowed for a second not yet counted.
  // The expected text is then worked out from the total actually read.
  EXPECT_GE(total, 309);
  EXPECT_EQ(h().panelText(kScreen, "Panel/go_TxtTime"), game::TimeUtil::FormatSecToMaohao(720 - total))
      << "one step a second";

  // Near the threshold: the countdown ends and the caption comes.
  d.Entity.TodayOnlineSec = 715;
  ASSERT_TRUE(h().runUntil([&] { return d.OnlineCanGainTimes() > 0; }, 60 * 20));
  // The screen refreshes once a second, so waiting a little longer than that makes sure it has
  // seen the earned reward.
  rig.advance(1.2);
  EXPECT_FALSE(h().panelActive(kScreen, "Panel/go_TxtTime"));
  EXPECT_TRUE(h().panelActive(kScreen, "Panel/go_TxtClaim"));

  h().clearEvents();
  const int before = named("Amazon", "OnlineAM");
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_BtnClaim"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kScreen)) << "a claim closes the screen";
  EXPECT_EQ(named("Amazon", "OnlineAM"), before + 1);
  EXPECT_EQ(d.TodayGainOnlineTimes(), 3);
  // The claim moves one reward from claimable to gained: 1 to 0 here, 2 to 3 above.
  EXPECT_EQ(d.OnlineCanGainTimes(), 0);
  EXPECT_EQ(game::AppManager::Ins().OnlineTotalDuration(), 0) << "the count toward the next reward restarts";
  auto points = dailyPoints();
  ASSERT_FALSE(points.empty());
  EXPECT_FALSE(points.front().IsTip) << "nothing else waits";
}

TEST_F(Daily, AClaimLeavesTheRedPointWhileTheSignInWaits) {
  onDay(0);
  auto& d = record();
  // A claimable reward is set directly, without waiting out its online time. Nothing is signed on
  // this day, which is what keeps the red point lit after the claim.
  d.Entity.OnlineCanGainTimes = 1;
  open();
  h().clearEvents();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_BtnClaim"));
  rig.frame();
  auto points = dailyPoints();
  ASSERT_FALSE(points.empty());
  EXPECT_TRUE(points.front().IsTip) << "today's sign-in still waits";
}

TEST_F(Daily, WithAllFourClaimedTheBarIsFullAndTheClaimButtonGone) {
  onDay(0);
  record().Entity.TodayGainOnlineTimes = 4;
  open();
  EXPECT_FALSE(h().panelActive(kScreen, "Panel/go_BtnClaim"));
  // Four gained gives (4 - 1 + 0) / 3 = 1, whatever the online time adds.
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(h().panelActive(kScreen, "Panel/go_AmzIcons/Icon" + std::to_string(i) + "/Claimed"));
}

TEST_F(Daily, TheCloseButtonResumesTheBoard) {
  onDay(0);
  open();
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_BtnClose"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kScreen));
  // The whole set must be empty, not just free of this screen's name, since any entry left would
  // be another reason to stay paused.
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().empty());
  EXPECT_EQ(record().Entity.SignCount, 0);
}

}  // namespace
