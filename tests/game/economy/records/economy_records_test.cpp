/*
 * Checks the five saved records of the economy through the entity manager: their defaults on a
 * fresh start, their round trip through the files, and which operations write a file. A
 * RecordWorld supplies the persistence, the file texts and a log with a line for each save. Most
 * tests build a manager over a new world, then call operations on the executors or set the Entity
 * fields directly to reach a state without a save. The redeem order tests pass the current time in
 * as a number, so deadlines are tested without waiting. The last test makes a write fail part-way
 * and checks the file left behind.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/serial/record_file.hpp"
#include "game/app/saved_records.hpp"
#include "game/board/flow/reward_check.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/shell/record_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "tests/support/all_records.hpp"

namespace {

using game::ERedeemState;
using game::ESignStaus;
using game::RedeemData;

const char* const kEconomyRecords[] = {"ShopEntity", "RdmGamingEntity", "SpinEntity", "DailyEntity", "TasksEntity"};

// Counts the writes of one record. The whole log line has to match, and each comparison adds 0 or
// 1.
int savesOf(const std::vector<std::string>& log, const std::string& id) {
  int n = 0;
  for (auto& l : log) n += l == "save " + id;
  return n;
}

template <class Record>
Record readFile(const record_test::RecordWorld& world, const std::string& id) {
  Record r;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns the record. After a failure the caller goes on with whatever r holds.
  EXPECT_TRUE(eng::serial::readRecordFile(world.fileOf(id), r).ok()) << id;
  return r;
}

TEST(EconomyRecords, AFreshStartWritesEachOfTheFiveOnceWithItsDefaults) {
  record_test::RecordWorld world;
  // Building the manager over an empty world is what creates and saves the records; no operation
  // is called before the counts are read.
  game::EntityManager entities(world.persist, test::allSavedRecords());
  std::set<std::string> guids;
  for (const char* id : kEconomyRecords) {
    EXPECT_EQ(savesOf(world.log, id), 1) << id;
  }
  auto shop = readFile<game::ShopEntity>(world, "ShopEntity");
  EXPECT_EQ(shop.Coupon, 0);
  EXPECT_TRUE(shop.redeemDatas.empty());
  auto global = readFile<game::RdmGamingEntity>(world, "RdmGamingEntity");
  EXPECT_FALSE(global.PPEmail.has_value());
  EXPECT_FALSE(global.IsFirstPP);
  EXPECT_FALSE(global.InitiactiveShowPPCashout);
  EXPECT_TRUE(global.TrophyPPMoney.empty());
  auto spin = readFile<game::SpinEntity>(world, "SpinEntity");
  EXPECT_EQ(spin.Id, 1);
  EXPECT_EQ(spin.SpinTimes, 0);
  auto daily = readFile<game::DailyEntity>(world, "DailyEntity");
  EXPECT_EQ(daily.SignCount, 0);
  EXPECT_EQ(daily.OfflineTimeStamp, 0);
  auto tasks = readFile<game::TasksEntity>(world, "TasksEntity");
  EXPECT_TRUE(tasks.TasksProg.empty());
  for (const auto& uuid : {shop.UUID, global.UUID, spin.UUID, daily.UUID, tasks.UUID}) {
    // The text form of a GUID is 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    guids.insert(uuid);
  }
  EXPECT_EQ(guids.size(), 5u) << "each record has a GUID of its own";
  EXPECT_TRUE(entities.Get<game::TaskEntityExcute>().TasksIds.empty());
}

TEST(EconomyRecords, AReloadEqualsWhatWasSaved) {
  record_test::RecordWorld world;
  std::map<std::string, std::string> files;
  {
    // The manager lives in a block of its own, so it is gone before the second one loads the same
    // world.
    game::EntityManager e(world.persist, test::allSavedRecords());
    auto& g = e.template Get<game::RdmGlobalEntityExcute>();
    g.UpdatePPEmail("player@example.invalid");
    g.SetFirstPP();
    g.GainPP(3, "TrophyPP3");
    g.TryWalletPpPreFinishTimeStamp(1767300000);
    auto order = std::make_shared<RedeemData>();
    order->ItemName = "g2";
    order->ExchangeTicksCondi = 1767350000;
    order->AdNumber_Condi = 4;
    order->RedeemCashAmount = 12.5f;
    // The order's condition deadline lies after the time given here, so it is stored as an open
    // order and its fields can be compared after the reload.
    EXPECT_TRUE(e.template Get<game::ShopEntityExecute>().AddRedeem("PayPal", order, 1767261600));
    e.template Get<game::ShopEntityExecute>().AddCoupon(2);
    e.template Get<game::SpinEntityExecute>().SureGainOtherReward(5);
    e.template Get<game::SpinEntityExecute>().UpdateFreeTimeStamp(1767261600);
    e.template Get<game::DailyEntityExcute>().SureSignIn(1767261600);
    e.template Get<game::DailyEntityExcute>().AddTodayOnlineSec(42.7f);
    e.template Get<game::TaskEntityExcute>().ResetIds({1, 2, 1000});
    e.template Get<game::TaskEntityExcute>().ChangeTaskProg(2, 3);
    e.template Get<game::TaskEntityExcute>().GainTaskReward(1);
    // The expected texts come from the files and not from the first manager's memory. What is
    // compared later is therefore loading and writing back; which operations save is the matter of
    // WhichOperationsSave.
    for (const char* id : kEconomyRecords) files[id] = world.fileOf(id);
  }
  // Drops the save lines of the first manager, so that those counted below come from loading.
  world.log.clear();
  game::EntityManager again(world.persist, test::allSavedRecords());
  EXPECT_EQ(savesOf(world.log, "ShopEntity") + savesOf(world.log, "TasksEntity"), 0) << "loading writes nothing";
  // Comparing the serialised text covers the whole record at once, including members that have no
  // check of their own here.
  EXPECT_EQ(eng::serial::writeRecordFile(again.Get<game::ShopEntityExecute>().Entity), files["ShopEntity"]);
  EXPECT_EQ(eng::serial::writeRecordFile(again.Get<game::RdmGlobalEntityExcute>().Entity), files["RdmGamingEntity"]);
  EXPECT_EQ(eng::serial::writeRecordFile(again.Get<game::SpinEntityExecute>().Entity), files["SpinEntity"]);
  EXPECT_EQ(eng::serial::writeRecordFile(again.Get<game::DailyEntityExcute>().Entity), files["DailyEntity"]);
  EXPECT_EQ(eng::serial::writeRecordFile(again.Get<game::TaskEntityExcute>().Entity), files["TasksEntity"]);
  EXPECT_EQ(again.Get<game::TaskEntityExcute>().TasksIds, (std::vector<std::int32_t>{1, 2, 1000}));
  EXPECT_EQ(*again.Get<game::RdmGlobalEntityExcute>().PPEmail(), "player@example.invalid");
  auto order = again.Get<game::ShopEntityExecute>().GetRedeem("PayPal", "g2");
  ASSERT_TRUE(order);
  EXPECT_EQ(order->AdNumber_Condi, 4);
  EXPECT_FLOAT_EQ(order->RedeemCashAmount, 12.5f);
}

// Each operation, on a fresh set of records, and the writes it makes (0 when its condition fails).
TEST(EconomyRecords, WhichOperationsSave) {
  using Op = std::function<void(game::EntityManager&)>;
  // The write count is for the named record alone; saves of other records are not looked at.
  struct Case {
    const char* name;
    const char* record;
    Op op;
    int writes;
  };
  // Puts the order straight into the map, so the setup itself makes no save that would be counted.
  // The key has to be what GetKey builds, currency, underscore and item, or the operation under
  // test would not find it.
  auto order = [](game::EntityManager& e) {
    auto r = std::make_shared<RedeemData>();
    r->ItemName = "g1";
    r->ExchangeTicksCondi = 100;
    e.template Get<game::ShopEntityExecute>().Entity.redeemDatas["PayPal_g1"] = r;
  };
  const Case cases[] = {
      {"TryWalletPp on 0", "RdmGamingEntity", [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().TryWalletPpPreFinishTimeStamp(5); }, 1},
      {"TryWalletPp twice", "RdmGamingEntity",
       [](auto& e) {
         e.template Get<game::RdmGlobalEntityExcute>().TryWalletPpPreFinishTimeStamp(5);
         // The stamp is already 5 when this call comes, so it changes nothing and the count stays
         // at one write.
         e.template Get<game::RdmGlobalEntityExcute>().TryWalletPpPreFinishTimeStamp(9);
       },
       1},
      {"UpdateAMEmail", "RdmGamingEntity", [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().UpdateAMEmail("a@b.cd"); }, 1},
      {"SetFirsAM", "RdmGamingEntity", [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().SetFirsAM(); }, 1},
      {"SetNetTrophyMoneyTicks no store", "RdmGamingEntity",
       [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().SetNetTrophyMoneyTicks(9, false); }, 0},
      {"SetNetTrophyMoneyTicks store", "RdmGamingEntity",
       [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().SetNetTrophyMoneyTicks(9, true); }, 1},
      {"FlushTrophy", "RdmGamingEntity", [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().FlushTrophy(); }, 1},
      {"SubTick with none", "RdmGamingEntity", [](auto& e) { e.template Get<game::RdmGlobalEntityExcute>().SubTick(); }, 1},
      {"RemoveRedeem of nothing", "ShopEntity", [](auto& e) { e.template Get<game::ShopEntityExecute>().RemoveRedeem("PayPal", "g1"); }, 1},
      {"UpdateCondiTime missing", "ShopEntity", [](auto& e) { e.template Get<game::ShopEntityExecute>().UpdateCondiTime("PayPal", "g1", 7); }, 0},
      {"UpdateCondiTime stored", "ShopEntity",
       [order](auto& e) {
         order(e);
         e.template Get<game::ShopEntityExecute>().UpdateCondiTime("PayPal", "g1", 7);
       },
       1},
      {"ResetRedeem missing", "ShopEntity", [](auto& e) { e.template Get<game::ShopEntityExecute>().ResetRedeem("PayPal", "g1"); }, 0},
      {"ResetActiveOrderState missing", "ShopEntity",
       [](auto& e) { e.template Get<game::ShopEntityExecute>().ResetActiveOrderState("PayPal", "g1", 7); }, 0},
      {"UseCoupon", "ShopEntity",
       [](auto& e) {
         // With 3 coupons the first use leaves 1 and the second is refused because 1 is less than
         // 2. Neither writes, so the new count is in memory until something saves the record.
         e.template Get<game::ShopEntityExecute>().Entity.Coupon = 3;
         EXPECT_TRUE(e.template Get<game::ShopEntityExecute>().UseCoupon(2));
         EXPECT_FALSE(e.template Get<game::ShopEntityExecute>().UseCoupon(2));
       },
       0},
      {"ApplyDeadlines", "ShopEntity",
       [order](auto& e) {
         order(e);
         // The deadline 100 has passed at 200, so the order is dropped and true is returned, yet
         // nothing is written. The changed map reaches the file with a later save.
         EXPECT_TRUE(e.template Get<game::ShopEntityExecute>().ApplyDeadlines("PayPal", "g1", 200));
       },
       0},
      {"SpinOnce", "SpinEntity", [](auto& e) { e.template Get<game::SpinEntityExecute>().SpinOnce(); }, 1},
      {"spin PassOneDay", "SpinEntity", [](auto& e) { e.template Get<game::SpinEntityExecute>().PassOneDay(); }, 0},
      {"OnlineRewardGainOnce none waiting", "DailyEntity", [](auto& e) { e.template Get<game::DailyEntityExcute>().OnlineRewardGainOnce(); }, 0},
      {"OnlineRewardGainOnce one waiting", "DailyEntity",
       [](auto& e) {
         // Taking a reward with none waiting writes nothing, as the case above shows; adding one
         // and then taking it makes two writes together.
         e.template Get<game::DailyEntityExcute>().AddOnlineCanGainTimes();
         e.template Get<game::DailyEntityExcute>().OnlineRewardGainOnce();
       },
       2},
      {"daily PassOneDay", "DailyEntity", [](auto& e) { e.template Get<game::DailyEntityExcute>().PassOneDay(); }, 1},
      {"ChangeTaskProg unknown id", "TasksEntity", [](auto& e) { e.template Get<game::TaskEntityExcute>().ChangeTaskProg(77, 1); }, 0},
      {"ResetIds then ChangeTaskProg", "TasksEntity",
       [](auto& e) {
         e.template Get<game::TaskEntityExcute>().ResetIds({1, 2});
         // Task 2 is known after ResetIds, so its progress is saved as well. The unknown id 77 in
         // the case above saves nothing.
         e.template Get<game::TaskEntityExcute>().ChangeTaskProg(2, 1);
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the cases independent of their order.
    record_test::RecordWorld world;
    game::EntityManager e(world.persist, test::allSavedRecords());
    // The start has just written the defaults of each record once; without this the counts would
    // be one too high.
    world.log.clear();
    c.op(e);
    EXPECT_EQ(savesOf(world.log, c.record), c.writes);
  }
}

TEST(EconomyRecords, RecordValuesAfterOperations) {
  record_test::RecordWorld world;
  game::EntityManager e(world.persist, test::allSavedRecords());
  auto& g = e.template Get<game::RdmGlobalEntityExcute>();
  g.TryWalletPpPreFinishTimeStamp(5);
  g.TryWalletPpPreFinishTimeStamp(9);
  EXPECT_EQ(g.WalletPpPreFinishTimeStamp(), 5) << "the first deadline stays";
  // There is no tick to take, so the count stays at 0 and does not become negative, although the
  // call still saves.
  g.SubTick();
  EXPECT_EQ(g.RedeemTickCount(), 0);
  g.ModifyTrophyPPClickCount(3);
  g.GainPP(1, "TrophyPP1");
  std::string name;
  EXPECT_TRUE(g.TryGetGainPP(1, name));
  EXPECT_EQ(name, "TrophyPP1");
  // A flush starts the trophy round again: the remaining ticks go to 480, the click count to 0,
  // and the reward name kept for level 1 is forgotten.
  g.FlushTrophy();
  EXPECT_EQ(g.NextMoneyRemainTicks(), 480);
  EXPECT_EQ(g.TrophyPPClickCount(), 0);
  EXPECT_FALSE(g.TryGetGainPP(1, name));
  g.SetFirstPP();
  g.SetFirsAM();
  // Each of the two flags set just before adds one.
  EXPECT_EQ(g.FreeCount(), 2);
  EXPECT_FALSE(g.IsFilledPPEmail());
  // An empty address counts as not filled in, the same as no address.
  g.UpdatePPEmail("");
  EXPECT_FALSE(g.IsFilledPPEmail());
  g.UpdatePPEmail("x@y.zz");
  EXPECT_TRUE(g.IsFilledPPEmail());

  auto& s = e.template Get<game::SpinEntityExecute>();
  s.UpdateFreeTimeStamp(1767261600);
  // An hour after the free spin the next one needs an advertisement; 86400 seconds after it, a
  // full day, a free one is due again.
  EXPECT_TRUE(s.IsNeedAd(1767261600 + 3600));
  EXPECT_FALSE(s.IsNeedAd(1767261600 + 86400));
  s.SpinOnce();
  s.SureGainOtherReward(3);
  // Clears both what SpinOnce counted and the reward 3 that was noted, as the two checks below
  // show.
  s.ClearTimes();
  EXPECT_EQ(s.SpinTimes(), 0);
  EXPECT_TRUE(s.GainOtherReward().empty());
}

// The free-offer flags the board reads come from the reward-currency record.
TEST(EconomyRecords, TheBoardReadsTheFreeOfferFlagsThroughTheRecord) {
  record_test::RecordWorld world;
  game::EntityManager e(world.persist, test::allSavedRecords());
  auto first = game::FirstOffers::Read(e);
  EXPECT_FALSE(first.IsFirstPP);
  EXPECT_FALSE(first.IsFirstAM);
  e.template Get<game::RdmGlobalEntityExcute>().SetFirstPP();
  // The flags are read again after the change, since first was filled before it.
  first = game::FirstOffers::Read(e);
  EXPECT_TRUE(first.IsFirstPP);
  EXPECT_FALSE(first.IsFirstAM);
  // A set flag gives the level event and a clear one the free event, so the two balls differ while
  // the PP flag alone is set.
  EXPECT_EQ(game::RewardCheck::ForPPBall(first).eventName, "LevelPP");
  EXPECT_EQ(game::RewardCheck::ForAmaBall(first).eventName, "FreeAM");
  e.template Get<game::RdmGlobalEntityExcute>().SetFirsAM();
  EXPECT_TRUE(game::FirstOffers::Read(e).IsFirstAM);
}

TEST(RedeemOrders, StateFollowsWhichDeadlinesAreSet) {
  struct Case {
    std::int64_t condi, active, disappear;
    ERedeemState state;
  };
  // The latest stage that has a time wins: a delivery time comes before an active one, and that
  // before the condition. With 500, 900 and 1200 all set the state is EWaitDes. The small numbers
  // lie far in the past, so a passed deadline does not change the state by itself; ApplyDeadlines
  // does that.
  const Case cases[] = {
      {0, 0, 0, ERedeemState::ENormal},
      {500, 0, 0, ERedeemState::EAdCondi},
      {500, 900, 0, ERedeemState::EActiveOrder},
      {0, 900, 0, ERedeemState::EActiveOrder},
      {500, 900, 1200, ERedeemState::EWaitDes},
      {0, 0, 1200, ERedeemState::EWaitDes},
  };
  for (const auto& c : cases) {
    RedeemData r;
    r.ExchangeTicksCondi = c.condi;
    r.ExchangeTicksActiveOrder = c.active;
    r.ExchangeTicksDiapper = c.disappear;
    EXPECT_EQ(r.GetRedeemState(), c.state) << c.condi << " " << c.active << " " << c.disappear;
  }
}

TEST(RedeemOrders, KeyedByCurrencyAndItemAndSharedNotCopied) {
  record_test::RecordWorld world;
  game::EntityManager e(world.persist, test::allSavedRecords());
  auto& shop = e.template Get<game::ShopEntityExecute>();
  auto order = std::make_shared<RedeemData>();
  order->ItemName = "g1";
  order->ExchangeTicksCondi = 1000;
  ASSERT_TRUE(shop.AddRedeem("PayPal", order, 10));
  // Compares pointers, so a copy with equal fields would fail. Callers see later changes of the
  // order because they share it.
  EXPECT_EQ(shop.GetRedeem("PayPal", "g1"), order) << "the stored object itself";
  EXPECT_EQ(shop.GetRedeem("Amazon", "g1"), nullptr);
  EXPECT_EQ(game::ShopEntityExecute::GetKey("PayPal", "AllAmount"), "PayPal_AllAmount");
  // A row or view that holds the order keeps a live object after the store forgets it.
  auto held = shop.GetRedeem("PayPal", "g1");
  // Takes the order out of the map; held still owns it through its shared pointer.
  shop.RemoveRedeem("PayPal", "g1");
  EXPECT_EQ(held->ItemName, "g1");
  EXPECT_EQ(shop.GetRedeem("PayPal", "g1"), nullptr);
}

// A second cash-out of an item is refused while its order is pending, and allowed once the order
// has missed its condition or its delivery wait has passed.
TEST(RedeemOrders, APendingOrderIsNeverReplaced) {
  struct Case {
    const char* name;
    std::int64_t condi, active, disappear;
    std::int64_t now;
    bool pending;
  };
  // The times are compared with now: a condition of 500 is open at 400 and missed at 600. An
  // active order stays pending even at 1000, past its 900, because a missed active period is
  // renewed and does not end the order. A delivery time of 1200 ends it at 1300.
  const Case cases[] = {
      {"condition still open", 500, 0, 0, 400, true},
      {"condition missed", 500, 0, 0, 600, false},
      {"active, in its period", 500, 900, 0, 600, true},
      {"active, past its period (renewed, not done)", 500, 900, 0, 1000, true},
      {"waiting for delivery", 500, 900, 1200, 1100, true},
      {"delivered", 500, 900, 1200, 1300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record_test::RecordWorld world;
    game::EntityManager e(world.persist, test::allSavedRecords());
    auto& shop = e.template Get<game::ShopEntityExecute>();
    auto first = std::make_shared<RedeemData>();
    first->ItemName = "g3";
    first->ExchangeTicksCondi = c.condi;
    first->ExchangeTicksActiveOrder = c.active;
    first->ExchangeTicksDiapper = c.disappear;
    // Stored directly, since AddRedeem would judge the order by its own rules and write a save.
    shop.Entity.redeemDatas["Amazon_g3"] = first;
    EXPECT_EQ(shop.IsPending("Amazon", "g3", c.now), c.pending);
    auto second = std::make_shared<RedeemData>();
    second->ItemName = "g3";
    // The new order gets a full condition period from now, so a refusal can only come from the
    // order already stored.
    second->ExchangeTicksCondi = c.now + RedeemData::kCondiSeconds;
    test_support::LogCapture logs;
    world.log.clear();
    EXPECT_EQ(shop.AddRedeem("Amazon", second, c.now), !c.pending);
    // The pointers tell which object is in the map: a refused order leaves the first in place, an
    // accepted one takes over its key.
    EXPECT_EQ(shop.GetRedeem("Amazon", "g3"), c.pending ? first : second);
    EXPECT_EQ(savesOf(world.log, "ShopEntity"), c.pending ? 0 : 1);
    EXPECT_EQ(logs.contains("still pending"), c.pending);
  }
}

TEST(RedeemOrders, MissedDeadlinesRemoveOrRenew) {
  record_test::RecordWorld world;
  game::EntityManager e(world.persist, test::allSavedRecords());
  auto& shop = e.template Get<game::ShopEntityExecute>();
  auto condi = std::make_shared<RedeemData>();
  condi->ItemName = "g1";
  condi->ExchangeTicksCondi = 500;
  shop.Entity.redeemDatas["PayPal_g1"] = condi;
  auto active = std::make_shared<RedeemData>();
  active->ItemName = "g2";
  active->ExchangeTicksCondi = 500;
  active->ExchangeTicksActiveOrder = 900;
  active->AdNumberFastter = 33;
  shop.Entity.redeemDatas["PayPal_g2"] = active;

  EXPECT_FALSE(shop.ApplyDeadlines("PayPal", "g1", 500)) << "the deadline second itself still counts";
  EXPECT_FALSE(shop.ApplyDeadlines("PayPal", "g2", 900));
  // One second past the deadline of 500 the condition is missed, and the order is removed.
  EXPECT_TRUE(shop.ApplyDeadlines("PayPal", "g1", 501));
  EXPECT_EQ(shop.GetRedeem("PayPal", "g1"), nullptr);
  // An active order is renewed instead of removed. The new period runs from the time of the call,
  // 1000, and not from the old deadline 900, and the advertisements counted toward faster delivery
  // start at 0 again.
  EXPECT_TRUE(shop.ApplyDeadlines("PayPal", "g2", 1000));
  // active is the object in the map, so the change made by the store can be read here.
  EXPECT_EQ(active->ExchangeTicksActiveOrder, 1000 + RedeemData::kActiveSeconds);
  EXPECT_EQ(active->AdNumberFastter, 0);
  EXPECT_FALSE(shop.ApplyDeadlines("PayPal", "g9", 1000));
}

TEST(DailyRecord, SignStatusPassOneDayAndOnlineSeconds) {
  record_test::RecordWorld world;
  game::EntityManager e(world.persist, test::allSavedRecords());
  auto& d = e.template Get<game::DailyEntityExcute>();
  const std::int64_t today = 1767261600;  // 2026-01-01T10:00Z, UTC device
  d.Entity.SignCount = 2;
  d.Entity.LastSignTimeStamp = today - 86400;
  struct Case {
    std::int64_t lastSign;
    int day;
    ESignStaus status;
  };
  // With two days signed, days 1 and 2 are done and day 3 is next. It is open when the last
  // sign-in was yesterday, but not when it was an hour ago, at 09:00 of the same day. Day 4 cannot
  // be signed before day 3.
  const Case cases[] = {
      {today - 86400, 1, ESignStaus::ESignSuc},   {today - 86400, 2, ESignStaus::ESignSuc},
      {today - 86400, 3, ESignStaus::ESignToday}, {today - 3600, 3, ESignStaus::ESignCannt},
      {today - 86400, 4, ESignStaus::ESignCannt},
  };
  for (const auto& c : cases) {
    d.Entity.LastSignTimeStamp = c.lastSign;
    EXPECT_EQ(d.GetSignStatus(today, c.day), c.status) << c.day << " " << c.lastSign;
  }
  d.Entity.LastSignTimeStamp = today - 86400;
  EXPECT_TRUE(d.CanPopSign(today));
  d.SureSignIn(today);
  EXPECT_FALSE(d.CanPopSign(today + 60));

  struct Pass {
    int before, after;
  };
  // A completed week of 7 starts again at 0, while 5 and 6 are kept. The online counters are set
  // to values other than 0 first, so finding 0 afterwards shows that they were cleared.
  for (const Pass p : {Pass{7, 0}, Pass{5, 5}, Pass{6, 6}}) {
    d.Entity.SignCount = p.before;
    d.Entity.TodayOnlineSec = 99;
    d.Entity.TodayGainOnlineTimes = 2;
    d.Entity.OnlineCanGainTimes = 1;
    d.PassOneDay();
    EXPECT_EQ(d.Entity.SignCount, p.after) << p.before;
    EXPECT_EQ(d.TodayOnlineSec(), 0);
    EXPECT_EQ(d.TodayGainOnlineTimes(), 0);
    EXPECT_EQ(d.OnlineCanGainTimes(), 0);
  }
  d.AddTodayOnlineSec(12.9f);
  EXPECT_EQ(d.TodayOnlineSec(), 12);
  // Whole seconds are kept and the fraction is dropped at each addition: 12.9 becomes 12, and 12 +
  // 0.5 is 12 again. A carried fraction would have given 13.
  d.AddTodayOnlineSec(0.5f);
  EXPECT_EQ(d.TodayOnlineSec(), 12);
  d.ClearOnlineSec();
  EXPECT_EQ(d.TodayOnlineSec(), 0);
}

// A save that fails half-way through writing (here: the file-size limit stops the write) leaves
// the record file as it was before.
TEST(EconomyRecords, AWriteThatFailsHalfWayLeavesTheOldRecordReadable) {
  record_test::RecordWorld world;
  game::EntityManager e(world.persist, test::allSavedRecords());
  auto& g = e.template Get<game::RdmGlobalEntityExcute>();
  g.SetFirstPP();
  const std::string before = world.fileOf("RdmGamingEntity");

  // Writing past the file-size limit raises SIGXFSZ, which ends the process by default. Ignored,
  // it lets the write fail with an error that the save code can handle.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Lowers the soft limit alone. The hard limit stays as it was, so the process may raise the soft
  // one again without special rights.
  rlimit small = old;
  small.rlim_cur = 64;  // a few members in, the write stops
  test_support::LogCapture logs;
  // The limit holds for the whole process, so it is in force for this one save and lifted before
  // the checks, which may write output of their own.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  g.UpdatePPEmail("a.long.address.that.does.not.fit@example.invalid");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(logs.lines.empty()) << "the failed save is logged";
  EXPECT_FALSE(logs.contains("does.not.fit")) << "the account e-mail is never written to the log";

  EXPECT_EQ(world.fileOf("RdmGamingEntity"), before);
  game::RdmGamingEntity file;
  // The old file still parses and holds the state of the first save: the flag is set and the
  // e-mail is absent.
  ASSERT_TRUE(eng::serial::readRecordFile(world.fileOf("RdmGamingEntity"), file).ok());
  EXPECT_TRUE(file.IsFirstPP);
  EXPECT_FALSE(file.PPEmail.has_value());
  // The failed attempt also leaves no temporary file in the folder.
  for (const auto& name : world.filesInFolder()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

}  // namespace
