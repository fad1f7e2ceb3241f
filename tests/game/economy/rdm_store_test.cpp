#include "game/economy/rdm/rdm_store.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/io/preferences.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "tests/game/economy/client_rig.hpp"
#include "tests/support/temp_folder.hpp"

using namespace game::RdmNS;

namespace {

struct StoreTest : ::testing::Test {
  test_support::TempFolder folder;
  // Needs folder to be declared first: members are initialised in order of declaration, and the
  // path is built from it.
  std::shared_ptr<eng::io::Preferences> prefs = std::make_shared<eng::io::Preferences>(folder / "prefs.json");
  RdmAchievementManager store;
  void SetUp() override { RdmStore::Open(prefs); }
  void TearDown() override { RdmStore::Close(); }
  std::string index() const { return prefs->getString(RdmStore::ALL_KEYS); }
};

TEST_F(StoreTest, EveryKeyIsIndexedOnceWithItsTypeInTheOrderOfFirstWrite) {
  RdmStore::SetInt("open_times", 1);
  RdmStore::SetInt("open_times", 2);
  store.AddCashWithType(CoinRuleType::Fixed, "PayPal", 1.5f);
  store.AddCashWithType(CoinRuleType::Fixed, "PayPal", 1.0f);
  RdmStore::SetString("last_date", "2026-01-01");
  // An index entry is the prefixed key, '#', a type number and a comma: 1 for an int, 2 for a
  // string, 3 for a float. Writing a key again changes its value but adds no entry.
  EXPECT_EQ(index(), "RDM_open_times#1,RDM_cash_amount_PayPal#3,RDM_last_date#2,");
  EXPECT_EQ(prefs->getFloat("RDM_cash_amount_PayPal"), 2.5f);
  EXPECT_EQ(RdmStore::GetAll(), (std::vector<std::pair<std::string, std::string>>{
                                    {"RDM_open_times", "2"}, {"RDM_cash_amount_PayPal", "2.5"}, {"RDM_last_date", "2026-01-01"}}));
}

TEST_F(StoreTest, GetAllSkipsKeysOfAnUnknownTypeAndEmptyPieces) {
  prefs->setInt("RDM_a", 7);
  prefs->setString("RDM_b", "x");
  // The second piece is empty, type 9 is unknown and "broken" has no '#', so two pairs remain, in
  // index order.
  prefs->setString(RdmStore::ALL_KEYS, "RDM_a#1,,RDM_z#9,RDM_b#2,broken,");
  EXPECT_EQ(RdmStore::GetAll(), (std::vector<std::pair<std::string, std::string>>{{"RDM_a", "7"}, {"RDM_b", "x"}}));
}

TEST_F(StoreTest, BalancesKeepTheirRandomPartAndNeverGoBelowZero) {
  // A Rand amount goes into the balance and the random part, a Fixed one into the balance alone:
  // 1.5 + 1.0 gives 2.5 with 1.5 random.
  store.AddCashWithType(CoinRuleType::Rand, "PayPal", 1.5f);
  store.AddCashWithType(CoinRuleType::Fixed, "PayPal", 1.0f);
  EXPECT_EQ(store.GetCash("PayPal"), 2.5f);
  EXPECT_EQ(store.GetRandCash("PayPal"), 1.5f);
  EXPECT_TRUE(store.SubCash("PayPal", 2.0f));
  EXPECT_EQ(store.GetCash("PayPal"), 0.5f);
  EXPECT_EQ(store.GetRandCash("PayPal"), 0.0f) << "the random part stops at 0";
  EXPECT_FALSE(store.SubCash("PayPal", 0.6f));
  // NaN compares false with any number, so a plain "amount > balance" test would let it through
  // and spoil the balance.
  EXPECT_FALSE(store.SubCash("PayPal", std::nanf("")));
  EXPECT_EQ(store.GetCash("PayPal"), 0.5f) << "a refused subtraction changes nothing";
}

TEST_F(StoreTest, APaidCashOutAlwaysDebitsAndStopsAtZero) {
  store.AddCashWithType(CoinRuleType::Rand, "PayPal", 1.0f);
  store.AddCashWithType(CoinRuleType::Fixed, "PayPal", 2.0f);
  // The debit reduces both parts: 3.0 - 1.25 leaves 1.75, while the random 1.0 is used up and
  // stops at 0.
  store.SubCashPaid("PayPal", 1.25f);
  EXPECT_EQ(store.GetCash("PayPal"), 1.75f);
  EXPECT_EQ(store.GetRandCash("PayPal"), 0.0f);
  store.SubCashPaid("PayPal", 5.0f);
  EXPECT_EQ(store.GetCash("PayPal"), 0.0f) << "more than the balance takes it to 0, not below";
}

// Sums of cent amounts never drift as floats would: a hundred credits of $0.10 are $10.00, and a
// balance an older run left a hair off the cent is put back on it by the next change.
TEST_F(StoreTest, BalancesStayInWholeCents) {
  for (int i = 0; i < 100; ++i) store.AddCashWithType(CoinRuleType::Rand, "PayPal", 0.1f);
  EXPECT_EQ(store.GetCash("PayPal"), 10.0f);
  EXPECT_EQ(store.GetRandCash("PayPal"), 10.0f);
  float drifted = 0;
  for (int i = 0; i < 100; ++i) drifted += 0.1f;
  EXPECT_NE(drifted, 10.0f) << "what a float sum would have given";

  RdmStore::SetFloat("cash_amount_Amazon", 1.9999999f);
  EXPECT_TRUE(store.SubCash("Amazon", 2.0f)) << "$2.00 covers $2.00";
  EXPECT_EQ(store.GetCash("Amazon"), 0.0f);
  RdmStore::SetFloat("cash_amount_Amazon", 2.5199999f);
  store.AddCashWithType(CoinRuleType::Fixed, "Amazon", 0.01f);
  EXPECT_EQ(store.GetCash("Amazon"), 2.53f);
  store.SubCashPaid("Amazon", 2.53f);
  EXPECT_EQ(store.GetCash("Amazon"), 0.0f);
}

TEST_F(StoreTest, ACurrencyThatIsNotLettersAndDigitsNeverBecomesAKey) {
  // '#' and ',' separate the fields and entries of the index, so a key holding them could not be
  // read back by GetAll.
  store.AddCashWithType(CoinRuleType::Fixed, "Pay#Pal,", 3.0f);
  store.AddCashWithType(CoinRuleType::Fixed, "", 3.0f);
  EXPECT_EQ(index(), "");
  EXPECT_EQ(store.GetCash("Pay#Pal,"), 0.0f);
}

TEST_F(StoreTest, ActiveDaysCountDistinctDates) {
  store.ActiveDay("2026-01-01");
  EXPECT_EQ(store.GetActiveDay(), 1);
  store.ActiveDay("2026-01-01");
  EXPECT_EQ(store.GetActiveDay(), 1);
  store.ActiveDay("2026-01-02");
  // Skipping from the 2nd to the 5th adds one day, not three, because a changed date is counted
  // and not the time between.
  store.ActiveDay("2026-01-05");
  EXPECT_EQ(store.GetActiveDay(), 3);
  EXPECT_EQ(RdmStore::GetString("last_date", ""), "2026-01-05");
  // Each ID is appended behind a comma, hence the leading one in the list.
  store.SaveReviewID("R1").SaveReviewID("R2");
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), ",R1,R2");
}

TEST_F(StoreTest, CountersStopAtTheLargestValueOfTheirType) {
  RdmStore::SetInt("open_times", std::numeric_limits<std::int32_t>::max() - 1);
  store.IncOpenTimes();
  store.IncOpenTimes();
  EXPECT_EQ(store.GetOpenTimes(), std::numeric_limits<std::int32_t>::max());
  // One above the minimum, so adding -5 would overflow without the stop.
  RdmStore::SetInt("show_ad_number", std::numeric_limits<std::int32_t>::min() + 1);
  RdmStore::AddInt("show_ad_number", -5);
  EXPECT_EQ(store.GetShowAdNumber(), std::numeric_limits<std::int32_t>::min());
}

TEST(RdmClientStore, TheCountersRaisedAtStartAreOnDiskBeforeTheRunEnds) {
  for (const bool serverUp : {false, true}) {
    SCOPED_TRACE(serverUp ? "the server time came" : "no server time");
    test_support::TempFolder data;
    economy_test::ClientRig::Options o;
    o.dataFolder = data.path().string();
    o.serverUp = serverUp;
    economy_test::ClientRig rig(o);
    rig.create();
    // What a kill at this moment leaves: the file as it stands, read by a store of its own.
    eng::io::Preferences onDisk(data / "player_prefs.json");
    EXPECT_EQ(onDisk.getInt("RDM_open_times"), 1);
    EXPECT_EQ(onDisk.getInt("RDM_active_day"), serverUp ? 1 : 0);
    EXPECT_EQ(onDisk.getString("RDM_last_date"), serverUp ? "2026-01-01" : "");
  }
}

TEST(RdmClientStore, StartsCountOpeningsAndActiveDaysAcrossRuns) {
  test_support::TempFolder data;
  // One client run over the shared folder. The tuple takes copies of the values before rig is
  // destroyed, since the store closes with it.
  auto run = [&](std::int64_t serverMs) {
    economy_test::ClientRig::Options o;
    o.dataFolder = data.path().string();
    o.serverNowMs = serverMs;
    economy_test::ClientRig rig(o);
    rig.create();
    std::string keys;
    for (auto& [k, v] : RdmStore::GetAll()) keys += k + ",";
    return std::make_tuple(RdmStore::GetInt("open_times", 0), RdmStore::GetInt("active_day", 0),
                           RdmStore::GetString("last_date", ""), keys);
  };
  // The days are the server's: 2026-01-01 10:00 UTC twice, then a day later.
  auto [open1, days1, date1, index1] = run(economy_test::kServerNowMs);
  EXPECT_EQ(open1, 1);
  EXPECT_EQ(days1, 1);
  EXPECT_EQ(date1, "2026-01-01");
  EXPECT_EQ(index1, "RDM_open_times,RDM_active_day,RDM_last_date,");
  auto [open2, days2, date2, index2] = run(economy_test::kServerNowMs);
  EXPECT_EQ(open2, 2) << "the count of openings lasts past the run";
  EXPECT_EQ(days2, 1);
  EXPECT_EQ(date2, date1);
  EXPECT_EQ(index2, index1);
  auto [open3, days3, date3, index3] = run(economy_test::kServerNowMs + 86400000);
  EXPECT_EQ(open3, 3);
  EXPECT_EQ(days3, 2);
  EXPECT_EQ(date3, "2026-01-02");
  EXPECT_FALSE(RdmStore::IsOpen()) << "the store closes with the client";
}

}  // namespace
