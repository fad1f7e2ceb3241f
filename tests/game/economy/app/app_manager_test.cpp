/*
 * Drives the game's coordinator through a harness whose server clock the tests set, and reads the
 * results from the records, the raised events, the open panels and the saved files. Online
 * seconds, day changes and saving are tested on a plain booted game; orders and the cash-out
 * prompt need the redeem client open on a loopback server. The order of set-up matters: the
 * arrival of the server time changes the day and resets the daily counts, so tests set the clock
 * first and the record fields afterwards. Deadlines are in seconds, relative to the server time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/files.hpp"
#include "engine/serial/record_file.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/economy/redeem_order_fixture.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"
#include "tools/redeem_server/reward_config.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"

namespace {

using game::AppManager;
using game::ERedeemState;
using game::RedeemData;
using testing_support::GameHarness;

constexpr std::int64_t kDay = 86400;
// 2026-01-01T00:00:00Z; the harness's device runs on UTC.
constexpr std::int64_t kMidnight = 1767225600;

game::IEntityManager& entities(GameHarness& h) { return h.service<game::IEntityManager>(); }

// A game on the first playable frame, with the coordinator made by the game screen.
struct Played {
  // Googletest's ASSERT macros return from the function and cannot be used in a constructor, so a
  // failed boot is recorded here and the test body still runs. The extra frame lets the game
  // screen start, which makes the coordinator.
  Played() {
    EXPECT_TRUE(h.bootToPlay());
    h.frame();
  }
  game::DailyEntityExcute& daily() { return entities(h).Get<game::DailyEntityExcute>(); }
  // The cast reaches the concrete manager, whose count of recreations the day tests read; it
  // throws if another implementation is registered.
  game::TaskManager& tasks() { return dynamic_cast<game::TaskManager&>(h.service<game::ITaskM>()); }
  // Other parts of the game raise red points too, so the list is narrowed to the key of the online
  // reward, in the order raised.
  std::vector<game::EventToUIRedPoint> redPoints() const {
    std::vector<game::EventToUIRedPoint> out;
    for (auto& r : h.eventsOf<game::EventToUIRedPoint>())
      if (r.RedPointKey == "onlinereward") out.push_back(r);
    return out;
  }
  GameHarness h;
};

// Each pass starts ten seconds below a threshold. For the first, the count goes from 170 to 181:
// at 180 nothing is due yet, at 181 the reward waits. That makes eleven counted seconds, ten with
// the red point off and the last with it on.
TEST(AppManagerOnline, CountsToEachThresholdThenWaitsForTheClaim) {
  const int thresholds[] = {180, 420, 720, 1200};
  for (int gained = 0; gained < 4; ++gained) {
    SCOPED_TRACE(gained);
    // A fresh game for each threshold, so no count or claim carries over from the pass before.
    Played p;
    p.h.setServerTime(kMidnight + 10 * 3600);
    auto& d = p.daily();
    d.Entity.TodayGainOnlineTimes = gained;
    d.Entity.TodayOnlineSec = thresholds[gained] - 10;
    // A missing sign-in lights the same red point, which would hide whether the online reward did.
    d.Entity.LastSignTimeStamp = kMidnight + 3600;  // signed today: no sign-in red point
    ASSERT_EQ(AppManager::Ins().UnsavedOnlineSeconds(), 0) << "the day change restarted the count";
    p.h.clearEvents();
    ASSERT_TRUE(p.h.runUntil([&] { return d.OnlineCanGainTimes() > 0; }, 60 * 15));
    EXPECT_EQ(AppManager::Ins().OnlineTotalDuration(), thresholds[gained] + 1) << "strictly above the threshold";
    auto points = p.redPoints();
    ASSERT_EQ(points.size(), 11u) << "one per counted second";
    for (std::size_t i = 0; i + 1 < points.size(); ++i) EXPECT_FALSE(points[i].IsTip);
    EXPECT_TRUE(points.back().IsTip);
    // A reward waits: nothing is counted until it is claimed, and every tick keeps its red point.
    p.h.clearEvents();
    p.h.advance(3.0);
    points = p.redPoints();
    EXPECT_EQ(points.size(), 3u);
    for (const auto& r : points) EXPECT_TRUE(r.IsTip);
    EXPECT_EQ(AppManager::Ins().OnlineTotalDuration(), thresholds[gained] + 1);
    // A claim takes two calls: the record notes the reward as gained, and the coordinator starts
    // its count again from zero. With only the first, the old seconds would count towards the next
    // threshold.
    d.OnlineRewardGainOnce();
    AppManager::Ins().ClearOnlineDuration();
    EXPECT_EQ(AppManager::Ins().OnlineTotalDuration(), 0);
    p.h.clearEvents();
    p.h.advance(2.0);
    // After the claim two seconds give a count of 2. In the last pass the claim was the day's
    // fourth, no threshold is left, and the count stays at 0.
    EXPECT_EQ(AppManager::Ins().OnlineTotalDuration(), gained == 3 ? 0 : 2)
        << "counting again after the claim, unless that was the fourth";
    points = p.redPoints();
    ASSERT_FALSE(points.empty());
    EXPECT_FALSE(points.back().IsTip) << "nothing waits once claimed";
  }
}

// With all four rewards claimed, the tick still reports the red point but counts no seconds.
// Clearing the sign-in date then turns the same point on, so the key stands for either reason.
TEST(AppManagerOnline, FourClaimedRewardsCountNothingAndASignInShowsTheRedPoint) {
  Played p;
  p.h.setServerTime(kMidnight + 10 * 3600);
  auto& d = p.daily();
  d.Entity.TodayGainOnlineTimes = 4;
  d.Entity.LastSignTimeStamp = kMidnight + 3600;  // signed today
  p.h.clearEvents();
  p.h.advance(3.0);
  auto points = p.redPoints();
  ASSERT_EQ(points.size(), 3u) << "raised in every tick";
  for (const auto& r : points) EXPECT_FALSE(r.IsTip);
  EXPECT_EQ(AppManager::Ins().UnsavedOnlineSeconds(), 0);
  d.Entity.LastSignTimeStamp = 0;  // a day's sign-in not yet made (the record's default)
  p.h.clearEvents();
  p.h.advance(2.0);
  points = p.redPoints();
  ASSERT_FALSE(points.empty());
  EXPECT_TRUE(points.back().IsTip) << "the sign-in waits, with every reward of the day claimed";
  EXPECT_EQ(AppManager::Ins().UnsavedOnlineSeconds(), 0);
}

// Without the server time the tick does not even report the point as off: no event is raised at
// all.
TEST(AppManagerOnline, WithoutTheServerTimeNothingCounts) {
  Played p;
  p.h.clearEvents();
  p.h.advance(3.0);
  EXPECT_TRUE(p.redPoints().empty());
  EXPECT_EQ(AppManager::Ins().UnsavedOnlineSeconds(), 0);
}

TEST(AppManagerDay, ChangesAtCreationWhenTheServerTimeIsKnown) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  ASSERT_FALSE(AppManager::GameRunning()) << "made by the game screen's start";
  // The time is set without announcing it, before the coordinator exists. The reset must then come
  // from the coordinator's own check at creation, not from an arrival event.
  h.setServerTime(kMidnight + 3600, /*announce=*/false);
  auto& d = entities(h).Get<game::DailyEntityExcute>();
  // A value other than 0, so that the reset below can be seen.
  d.Entity.TodayGainOnlineTimes = 2;
  h.frame();
  h.frame();
  ASSERT_TRUE(AppManager::GameRunning());
  EXPECT_EQ(d.LastResetDay(), game::TimeUtil::TimeStampToDays(kMidnight + 3600));
  EXPECT_EQ(d.OfflineTimeStamp(), kMidnight + 3600);
  EXPECT_EQ(d.TodayGainOnlineTimes(), 0);
}

// The first arrival resets, a second one an hour later on the same day changes nothing, and one a
// minute into the next day resets again. The tasks are recreated in step with each reset.
TEST(AppManagerDay, ChangesWhenTheServerTimeArrivesAndOnlyOncePerDay) {
  Played p;
  auto& d = p.daily();
  EXPECT_EQ(d.LastResetDay(), 0) << "no server time yet";
  // Taken as a baseline, because booting may already have created the tasks; only the increase is
  // checked.
  const int before = p.tasks().RecreatedTimes();
  p.h.setServerTime(kMidnight + 3600);
  EXPECT_EQ(d.LastResetDay(), game::TimeUtil::TimeStampToDays(kMidnight));
  EXPECT_EQ(p.tasks().RecreatedTimes(), before + 1);
  d.Entity.TodayGainOnlineTimes = 3;
  p.h.setServerTime(kMidnight + 7200);
  EXPECT_EQ(d.TodayGainOnlineTimes(), 3) << "the same day again";
  EXPECT_EQ(p.tasks().RecreatedTimes(), before + 1);
  p.h.setServerTime(kMidnight + kDay + 60);
  EXPECT_EQ(d.TodayGainOnlineTimes(), 0);
  EXPECT_EQ(p.tasks().RecreatedTimes(), before + 2);
}

// No new server time is sent after 23:59:55, so the change of day has to be noticed by the running
// tick about five seconds later.
TEST(AppManagerDay, AGameRunningPastMidnightGetsItsReset) {
  Played p;
  auto& d = p.daily();
  p.h.setServerTime(kMidnight + kDay - 5);  // 23:59:55
  d.Entity.TodayGainOnlineTimes = 2;
  ASSERT_TRUE(p.h.runUntil([&] { return d.TodayGainOnlineTimes() == 0; }, 60 * 10)) << "the tick changes the day";
  EXPECT_EQ(d.LastResetDay(), game::TimeUtil::TimeStampToDays(kMidnight + kDay));
}

// The day is the device's local day: on a device eight hours ahead of UTC it starts at 16:00 UTC.
TEST(AppManagerDay, TheDayFollowsTheDevicesTimeZone) {
  GameHarness h;
  // Set before booting, so that the first reset already uses the shifted day.
  h.setDeviceUtcOffset(8 * 3600);
  ASSERT_TRUE(h.bootToPlay());
  h.frame();
  auto& d = entities(h).Get<game::DailyEntityExcute>();
  h.setServerTime(kMidnight + 15 * 3600);  // 23:00 local
  // Kept to compare with later: the reset day must rise by exactly one, whatever number the first
  // day has.
  const std::int64_t first = d.LastResetDay();
  d.Entity.TodayGainOnlineTimes = 1;
  h.setServerTime(kMidnight + 15 * 3600 + 50 * 60);  // 23:50 local: the same day
  EXPECT_EQ(d.TodayGainOnlineTimes(), 1);
  h.setServerTime(kMidnight + 16 * 3600 + 60);  // 00:01 local, still January 1st in UTC
  EXPECT_EQ(d.LastResetDay(), first + 1);
  EXPECT_EQ(d.TodayGainOnlineTimes(), 0);
}

// The fault this guards against: the offline timestamp stored by a focus loss after midnight
// made the next day-change check think today's reset had happened.
TEST(AppManagerDay, AFocusLossAfterMidnightDoesNotSkipTheNextReset) {
  Played p;
  auto& d = p.daily();
  p.h.setServerTime(kMidnight + kDay - 600);  // 23:50, that day's reset done
  const std::int64_t yesterday = d.LastResetDay();
  ASSERT_EQ(yesterday, game::TimeUtil::TimeStampToDays(kMidnight));
  d.Entity.TodayGainOnlineTimes = 2;
  // Twenty minutes of play later the clock shows 00:10 and the window loses focus at once.
  p.h.setServerTime(kMidnight + kDay + 600, /*announce=*/false);
  p.h.sendFocus(false);
  EXPECT_GE(d.OfflineTimeStamp(), kMidnight + kDay + 600);
  // The check also performs the reset, so it is more than a question. Either it changes the day
  // now, or the focus loss already did and the stored day is later than yesterday; both are
  // accepted.
  EXPECT_TRUE(AppManager::Ins().CheckPassOneDay(*game::TimeUtil::ServerTimeData()) || d.LastResetDay() > yesterday);
  EXPECT_EQ(d.LastResetDay(), yesterday + 1);
  EXPECT_EQ(d.TodayGainOnlineTimes(), 0);
  // Asked again on the same day, the check must answer no, or the day's counts would be cleared a
  // second time.
  EXPECT_FALSE(AppManager::Ins().CheckPassOneDay(*game::TimeUtil::ServerTimeData()));
}

// The three ways out of the game must store the same result: 5 seconds already in the record plus
// 42 unsaved ones make 47.
TEST(AppManagerOffline, LosingFocusPausingAndQuittingSaveTheUnsavedSeconds) {
  for (const char* how : {"focus", "pause", "quit"}) {
    SCOPED_TRACE(how);
    test_support::TempFolder folder;
    GameHarness::Options o;
    // A data folder of its own for each way, so that no saved record from an earlier pass is
    // loaded.
    o.dataFolder = folder.path().string();
    GameHarness h(o);
    ASSERT_TRUE(h.bootToPlay());
    h.frame();
    h.setServerTime(kMidnight + 10 * 3600);
    auto& d = entities(h).Get<game::DailyEntityExcute>();
    d.Entity.LastSignTimeStamp = kMidnight + 3600;
    d.Entity.TodayOnlineSec = 5;
    ASSERT_TRUE(h.runUntil([] { return AppManager::Ins().UnsavedOnlineSeconds() == 42; }, 60 * 50));
    // Freezes the count at 42 while the event is delivered; otherwise another second could slip in
    // and the sum would not be exactly 47.
    d.Entity.OnlineCanGainTimes = 1;  // a reward waits, so no further second is counted
    const std::string s(how);
    if (s == "focus") h.sendFocus(false);
    if (s == "pause") h.sendPause(true);
    if (s == "quit") {
      // After quitting, the result is read back from the file on disk, which shows that it was
      // written and not merely changed in memory. The checks on the running game below are
      // skipped.
      h.sendQuit();
      game::DailyEntity file;
      ASSERT_TRUE(eng::serial::readRecordFile(eng::io::readWholeFile(folder / "DailyEntity").bytes, file).ok());
      EXPECT_EQ(file.TodayOnlineSec, 47);
      EXPECT_GE(file.OfflineTimeStamp, kMidnight + 10 * 3600 + 41);
      continue;
    }
    EXPECT_EQ(d.TodayOnlineSec(), 47);
    // The unsaved count must return to 0 once stored, or the next save would add the same 42
    // seconds again.
    EXPECT_EQ(AppManager::Ins().UnsavedOnlineSeconds(), 0);
    EXPECT_GE(d.OfflineTimeStamp(), kMidnight + 10 * 3600 + 41);
    // Gaining focus and resuming save nothing.
    const std::int64_t stamp = d.OfflineTimeStamp();
    h.sendFocus(true);
    h.sendPause(false);
    EXPECT_EQ(d.OfflineTimeStamp(), stamp);
  }
}

// Nothing was counted before the server time, so the stored seconds stay at 0, and the timestamp
// keeps its 0 because there is no valid time to write.
TEST(AppManagerOffline, WithoutServerTimeTheSecondsAreSavedButNoTimestamp) {
  Played p;
  auto& d = p.daily();
  p.h.sendFocus(false);
  EXPECT_EQ(d.OfflineTimeStamp(), 0);
  EXPECT_EQ(d.TodayOnlineSec(), 0);
}

// Both offers arrive before a frame runs. The first one's popup opens, and the second must not add
// another on top of it.
TEST(AppManagerPanels, TwoOffersInARowOpenOnePopupAtATime) {
  Played p;
  game::FXPanel first;
  first.UnitId = "u1";
  first.Currency = "PayPal";
  game::FXPanel second = first;
  second.UnitId = "u2";
  second.Currency = "Amazon";
  game::KorvexEx::Call(first);
  game::KorvexEx::Call(second);
  p.h.frame();
  int popups = 0;
  for (auto& n : p.h.openPanels()) popups += n == "UIRdmCollectPP" || n == "UIRdmCollectAM";
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(p.h.isOpen("UIRdmCollectPP"));
  game::FXPanel other = first;
  // A currency that is neither of the two must not end up in the Amazon popup.
  other.Currency = "Diamond";
  game::KorvexEx::Call(other);
  EXPECT_FALSE(p.h.isOpen("UIRdmCollectAM"));
}

// The redeem client open, the catalogue of the loopback server (PayPal g1..g4 need 10, 30, 60 and
// 100 advertisements; g2 is worth 20).
class OpenClient : public ::testing::Test {
 protected:
  // The configuration goes to the rig at construction, so a derived fixture passes its own through
  // the constructor; SetUp would be too late.
  explicit OpenClient(std::optional<std::string> config = std::nullopt) : rig(true, std::move(config)) {}
  void SetUp() override {
    // A fatal failure inside a called function ends only that function. This wrapper ends SetUp as
    // well, and googletest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    // Read once after the client opened. The clock may run on, so exact comparisons later read it
    // again or set it first.
    now = game::TimeUtil::ServerTimeData()->TimeStamp();
  }
  game::IEntityManager& entities() { return rig.harness->service<game::IEntityManager>(); }
  game::ShopEntityExecute& shop() { return entities().Get<game::ShopEntityExecute>(); }
  // The three times are the deadlines of the order's stages and the two counts the advertisements
  // seen in the first two. A deadline of 0 means that the stage has not begun: only the first set
  // is a condition, the second makes the order active, the third makes it wait for delivery.
  std::shared_ptr<RedeemData> order(const std::string& currency, const std::string& item, std::int64_t condi,
                                    std::int64_t active, std::int64_t disappear, int condiAds, int activeAds) {
    return economy_test::putOrder(shop(), currency, item, condi, active, disappear, condiAds, activeAds);
  }
  // Sends the event the way the game receives it, over the event bus; by default it is the one
  // status that counts, GIVEN.
  void given(const std::string& placement = "Ad_Task", game::ADStatus status = game::ADStatus::GIVEN) {
    game::ADEvent e;
    e.UnitID = placement;
    e.Status = status;
    game::KorvexEx::Call(e);
  }
  economy_test::ServiceRig rig;
  std::int64_t now = 0;
};

using OrderAdvance = OpenClient;

// One advertisement meets orders in five situations. The condition goes from 9 to 10 and becomes
// active, the active one from 79 to 80 and waits for delivery, the waiting one stays at 80, the
// missed one is removed, and the lapsed one restarts and goes from 40 to 1.
TEST_F(OrderAdvance, EveryGivenAdvertisementAdvancesTheOrdersOnce) {
  auto condi = order("PayPal", "g1", now + 1000, 0, 0, 9, 0);         // needs 10
  auto active = order("PayPal", "g2", now + 1000, now + 1000, 0, 30, 79);
  auto waiting = order("Amazon", "g1", now + 1000, now + 1000, now + 5000, 10, 80);
  auto missed = order("Amazon", "g2", now - 10, 0, 0, 3, 0);         // its condition ran out
  auto lapsed = order("PayPal", "g3", now + 1000, now - 10, 0, 60, 40);  // its active period ran out
  // Every status in this list must leave the orders alone; a video that is shown, clicked or
  // closed pays nothing by itself.
  for (auto status : {game::ADStatus::SHOW, game::ADStatus::OPEN, game::ADStatus::CLOSE, game::ADStatus::FAIL,
                      game::ADStatus::CLICK}) {
    rig.harness->clearEvents();
    given("Ad_Task", status);
    EXPECT_EQ(rig.count("EventRedeemAdNumberRefresh"), 0u) << static_cast<int>(status);
  }
  EXPECT_EQ(condi->AdNumber_Condi, 9);
  rig.harness->clearEvents();
  given();
  EXPECT_EQ(condi->AdNumber_Condi, 10);
  EXPECT_EQ(condi->GetRedeemState(), ERedeemState::EActiveOrder);
  EXPECT_EQ(condi->ExchangeTicksActiveOrder, game::TimeUtil::ServerTimeData()->TimeStamp() + RedeemData::kActiveSeconds);
  EXPECT_EQ(active->AdNumberFastter, 80);
  EXPECT_EQ(active->GetRedeemState(), ERedeemState::EWaitDes);
  EXPECT_EQ(waiting->AdNumberFastter, 80) << "a delivery wait is left alone";
  EXPECT_EQ(shop().GetRedeem("Amazon", "g2"), nullptr) << "a missed condition is removed, as a shop row would";
  EXPECT_EQ(lapsed->AdNumberFastter, 1) << "renewed, then counted";
  EXPECT_GT(lapsed->ExchangeTicksActiveOrder, now);
  // The three are the condition, the active and the lapsed order. The removed one and the one
  // waiting for delivery raise no refresh.
  EXPECT_EQ(rig.count("EventRedeemAdNumberRefresh"), 3u) << "once per changed order";
  auto tips = rig.raised<game::EventTipMessage>();
  // Two orders change their stage, but only the one that enters delivery tells the player so.
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].Message, "The order will be finished within 3～15 working days.");
  // One save after both currencies, read back as it is in memory.
  rig.harness->waitForSaves();
  game::ShopEntity file;
  ASSERT_TRUE(eng::serial::readRecordFile(
                  eng::io::readWholeFile(std::filesystem::path(rig.harness->dataFolder()) / "ShopEntity").bytes, file)
                  .ok());
  EXPECT_EQ(file.redeemDatas.at("PayPal_g1")->AdNumber_Condi, 10);
  EXPECT_EQ(file.redeemDatas.count("Amazon_g2"), 0u);
}

// Counting and deadlines are separate: an advertisement counts without the server time, but a
// stage that needs a deadline starts only once the time is known again.
TEST_F(OrderAdvance, WithoutTheServerTimeAdvertisementsCountButNoDeadlineIsSetUntilItArrives) {
  auto condi = order("PayPal", "g1", now + 1000, 0, 0, 9, 0);  // needs 10
  auto active = order("PayPal", "g2", now + 1000, now + 1000, 0, 30, 79);
  auto missed = order("Amazon", "g2", now - 10, 0, 0, 3, 0);
  // The server's answer lost: the clock runs on a device set a year ahead.
  auto clock = game::TimeUtil::ServerTimeData();
  // A year ahead, every deadline set above would look passed. If the code used this clock, it
  // would remove or renew orders that are still valid.
  clock->SetInfo(false, now + 365 * kDay);
  rig.harness->clearEvents();
  given();
  EXPECT_EQ(condi->AdNumber_Condi, 10);
  EXPECT_EQ(condi->ExchangeTicksActiveOrder, 0);
  // The count is complete at 10, yet the order stays in its condition stage, because the active
  // stage would need a deadline.
  EXPECT_EQ(condi->GetRedeemState(), ERedeemState::EAdCondi);
  EXPECT_EQ(active->AdNumberFastter, 80);
  EXPECT_EQ(active->ExchangeTicksDiapper, 0);
  EXPECT_TRUE(rig.raised<game::EventTipMessage>().empty());
  EXPECT_EQ(shop().GetRedeem("Amazon", "g2"), missed) << "no deadline is read off the device's clock either";

  // The clock is set to exactly now and no frame runs before the next advertisement, so the new
  // deadlines can be compared exactly.
  clock->SetInfo(true, now);
  rig.harness->clearEvents();
  given();
  EXPECT_EQ(condi->ExchangeTicksActiveOrder, now + RedeemData::kActiveSeconds);
  EXPECT_EQ(active->ExchangeTicksDiapper, now + RedeemData::kDeliverySeconds);
  EXPECT_EQ(rig.raised<game::EventTipMessage>().size(), 1u);
  EXPECT_EQ(shop().GetRedeem("Amazon", "g2"), nullptr);
}

using CanCashout = OpenClient;

// An item the balance covers can be cashed out unless its order has an active-order deadline;
// an order still waiting for its advertisements does not count against it.
TEST_F(CanCashout, AnAffordedItemCountsUnlessItsOrderHasAnActiveDeadline) {
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 6.0f);  // covers g1 (5) only
  EXPECT_TRUE(shop().IsCanCashout());
  order("PayPal", "g1", now + 1000, 0, 0, 3, 0);
  EXPECT_TRUE(shop().IsCanCashout()) << "waiting for its advertisements";
  // The same item with its second deadline set: this is what blocks the cash-out, not the
  // existence of an order.
  order("PayPal", "g1", now + 1000, now + 1000, 0, 10, 3);
  EXPECT_FALSE(shop().IsCanCashout()) << "active";
  order("PayPal", "g1", now + 1000, now + 1000, now + 5000, 10, 80);
  EXPECT_FALSE(shop().IsCanCashout()) << "waiting for delivery";
  // The PayPal item is still blocked here, so the answer turns true through Amazon alone: one
  // free, affordable item in either currency is enough.
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "Amazon", 10.0f);  // covers Amazon g1
  EXPECT_TRUE(shop().IsCanCashout());
}

// The advertisement reaches two listeners that work apart: the task count rises by one, while the
// order keeps 0 and no refresh is raised, because the client was not opened.
TEST(OrderAdvanceClosed, WithTheClientClosedOnlyTheTaskCounts) {
  Played p;
  auto& shop = entities(p.h).Get<game::ShopEntityExecute>();
  auto r = std::make_shared<RedeemData>();
  r->ItemName = "g1";
  r->ExchangeTicksCondi = kMidnight + 30 * kDay;
  // Written straight into the record's map under its currency_item key, so the order exists
  // although no catalogue was loaded.
  shop.Entity.redeemDatas["PayPal_g1"] = r;
  const int before = p.tasks().Progress(game::ETaskType::EAdCount, 0);
  game::ADEvent e;
  e.UnitID = "Ad_Task";
  e.Status = game::ADStatus::GIVEN;
  game::KorvexEx::Call(e);
  EXPECT_EQ(p.tasks().Progress(game::ETaskType::EAdCount, 0), before + 1);
  EXPECT_EQ(r->AdNumber_Condi, 0);
  EXPECT_EQ(p.h.countEvents("EventRedeemAdNumberRefresh"), 0u);
}

// A stand-in cash-out screen that keeps what it was opened with.
struct CashoutProbe final : fw::Behaviour {
  // Static because every opening builds a new probe, so a count inside the object would not add
  // up. The values outlive a test, which is why SetUp clears them.
  static inline int opens = 0;
  static inline std::vector<std::string> items;
  void onMessage(const std::string& name, const fw::Args& args) override {
    if (name != "OnOpenUIMessage") return;
    ++opens;
    // Stores the item's name, or an empty one when the first argument is no item; that is how a
    // test tells a whole-balance cash-out from one for an item.
    items.push_back(args.is<game::RdmNS::RdmItem>(0) ? args.get<game::RdmNS::RdmItem>(0).name : "");
  }
};

class CashoutPrompt : public OpenClient {
 protected:
  explicit CashoutPrompt(std::optional<std::string> config = std::nullopt) : OpenClient(std::move(config)) {}
  void SetUp() override {
    // The base comes first: it boots the game whose asset loader is used below.
    OpenClient::SetUp();
    CashoutProbe::opens = 0;
    CashoutProbe::items.clear();
    // Registered under the path of the cash-out screen, so the game's ordinary opening by name
    // builds a page with the probe on it.
    rig.harness->service<fw::AssetLoader>().registerTemplate(
        "Assets/Asset/Prefabs/UI/UIRdmCashoutPP.prefab", [](eng::Engine& e, eng::Transform* parent) {
          auto* page = e.createObject("UIRdmCashoutPP", parent);
          page->addComponent<game::PanelBinder>([] { return std::make_unique<CashoutProbe>(); });
          return page;
        });
  }
  // The balance is changed before the event is sent, because whoever handles the event reads the
  // balance and not only the amount in the event.
  void pay(float amount) {
    game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", amount);
    game::KorvexEx::Call(game::FXMoney("PayPal", amount));
    rig.frame();
  }
  game::RdmGlobalEntityExcute& global() { return entities().Get<game::RdmGlobalEntityExcute>(); }
};

// The second item costs 20: at 19.99 nothing opens, and the last cent brings the prompt with g2.
TEST_F(CashoutPrompt, OpensOnceWithTheSecondItemWhenTheBalanceReachesIt) {
  pay(19.99f);
  EXPECT_EQ(CashoutProbe::opens, 0) << "a cent short";
  pay(0.01f);
  EXPECT_EQ(CashoutProbe::opens, 1);
  EXPECT_EQ(CashoutProbe::items, (std::vector<std::string>{"g2"}));
  EXPECT_TRUE(global().InitiactiveShowPPCashout());
  rig.harness->service<game::IUI>().CloseUI("UIRdmCashoutPP", {});
  // Taking 20 away and paying 25 brings the balance above the price a second time. Only the stored
  // flag can hold the prompt back now, since the first screen was closed.
  game::RdmNS::RdmApi::SubCash("PayPal", 20);
  pay(25);
  rig.advance(2.0);
  EXPECT_EQ(CashoutProbe::opens, 1) << "once per installation";
}

// Each obstacle is lifted in turn with the balance at 20 throughout. The order is added before the
// pause ends, so there is no moment at which the prompt would be free to open.
TEST_F(CashoutPrompt, WaitsWhileAScreenCoversTheBoardOrTheItemHasAnOrder) {
  AppManager::Pause("UIRdmDaily");
  pay(20);
  rig.advance(1.5);
  EXPECT_EQ(CashoutProbe::opens, 0) << "not over a reward screen";
  order("PayPal", "g2", now + 1000, 0, 0, 0, 0);
  AppManager::Resume("UIRdmDaily");
  rig.advance(1.5);
  EXPECT_EQ(CashoutProbe::opens, 0) << "its item's order is pending";
  shop().RemoveRedeem("PayPal", "g2");
  // No payment follows the removal of the order, so the prompt has to come from the repeated check
  // and not from a money event.
  rig.advance(1.5);
  EXPECT_EQ(CashoutProbe::opens, 1);
}

TEST_F(CashoutPrompt, AfterTheWaitingPeriodItOffersTheWholeBalanceUnlessThatWasUsed) {
  // Puts the end of the waiting period five seconds into the past. The balance of 1 is far below
  // the item's price of 20, so only the whole-balance offer can open the screen.
  global().TryWalletPpPreFinishTimeStamp(now - 5);
  global().SetUsedCashoutPPAll();
  pay(1);
  rig.advance(1.5);
  EXPECT_EQ(CashoutProbe::opens, 0) << "the whole-balance cash-out is used";
  global().Entity.IsUsedCashoutPPAll = false;
  rig.advance(1.5);
  EXPECT_EQ(CashoutProbe::opens, 1);
  EXPECT_EQ(CashoutProbe::items, (std::vector<std::string>{""})) << "no argument: the whole balance";
}

// Builds a catalogue from the shipped configuration by editing the parsed text, so that everything
// except the number of PayPal items stays as shipped.
std::string onePayPalItemConfig() {
  std::ifstream in(redeem::shippedRewardConfigPath());
  std::stringstream text;
  text << in.rdbuf();
  auto j = nlohmann::ordered_json::parse(text.str());
  for (auto& c : j["data"]["mulit_currency"])
    if (c.value("currency", "") == "PayPal" || c.contains("item_configs")) {
      auto& items = c["item_configs"];
      // Cuts the list behind its first item, and only in the entry whose text contains LevelPP;
      // the other currency keeps its items. A list with one item or none is left as it is.
      if (items.size() > 1 && c.dump().find("LevelPP") != std::string::npos) items.erase(items.begin() + 1, items.end());
    }
  return j.dump();
}

class CashoutPromptOneItem : public CashoutPrompt {
 protected:
  CashoutPromptOneItem() : CashoutPrompt(onePayPalItemConfig()) {}
};

TEST_F(CashoutPromptOneItem, WithOneCatalogueItemThePromptStaysAway) {
  // Checks the precondition: the index counts from 0, so 1 is the second item, the one the prompt
  // would offer.
  ASSERT_FALSE(game::RdmNS::RdmApi::GetRdmItemByIndex("PayPal", 1).has_value());
  // Far more than the 20 that the second item costs in the full catalogue, so a low balance cannot
  // be the reason that nothing opens.
  pay(500);
  rig.advance(1.5);
  EXPECT_EQ(CashoutProbe::opens, 0);
  EXPECT_FALSE(global().InitiactiveShowPPCashout());
}

// The flag for having shown the prompt may be set only after the screen is really open. If a
// refused opening set it, the player would never be offered the cash-out again.
TEST(CashoutPromptMissingScreen, ARefusedOpenIsLoggedAndNotMarkedAsShown) {
  economy_test::ServiceRig rig;
  ASSERT_TRUE(rig.boot());
  rig.frame();
  rig.attribute();
  // A cash-out template that builds nothing: the kit refuses the open.
  rig.harness->service<fw::AssetLoader>().registerTemplate(
      "Assets/Asset/Prefabs/UI/UIRdmCashoutPP.prefab", [](eng::Engine&, eng::Transform*) -> eng::GameObject* { return nullptr; });
  // No money event is sent, so the attempt to open the screen comes from the repeated check within
  // the next 1.5 seconds.
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 30);
  rig.advance(1.5);
  EXPECT_TRUE(rig.harness->logContains("UIRdmCashoutPP did not open"));
  EXPECT_FALSE(rig.harness->service<game::IEntityManager>().Get<game::RdmGlobalEntityExcute>().InitiactiveShowPPCashout());
}

}  // namespace
