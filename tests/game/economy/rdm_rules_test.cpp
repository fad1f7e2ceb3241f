#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/io/preferences.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_store.hpp"
#include "game/economy/rdm/rules/rdm_pop_manager.hpp"
#include "tests/support/temp_folder.hpp"

using namespace game::RdmNS;
using Json = nlohmann::ordered_json;

namespace {

// The defaults make a rule that always shows and draws a random amount, so a test names only the
// fields it is about. An empty pair of braces in a rule list below is one such default rule.
struct Rule {
  std::string name = "event_with_rate";
  std::string pick = "direct";
  std::string param = "100";
  std::string event = "Ev";
  std::string coinRule = "rand_coin";
  std::string coinNum;
};

// Decisions on a seeded random source, a virtual clock and a store in a temporary folder.
struct RulesTest : ::testing::Test {
  test_support::TempFolder folder;
  eng::Random random{42};
  eng::VirtualClock clock;
  RdmAchievementManager store;

  // The store is opened without an instance, so it is opened on a new folder for each test and
  // closed afterwards; a balance from one test must not choose the tier in the next.
  void SetUp() override { RdmStore::Open(std::make_shared<eng::io::Preferences>(folder / "prefs.json")); }
  void TearDown() override { RdmStore::Close(); }

  // A tier text reads as start, minimum, maximum: "10,0.5,1" limits an offer to between 0.5 and 1
  // once the judged balance reaches 10.
  static Json currency(const std::vector<Rule>& rules, const std::string& cashRule = "cost_total",
                       std::vector<std::string> tiers = {"0,1,2", "10,0.5,1", "50,0.01,0.1"}, bool isFloat = true) {
    Json pops = Json::array();
    for (auto& r : rules) {
      Json j = {{"name", r.name}, {"pick_condition", r.pick}, {"param", r.param}, {"event", r.event},
                {"coin_rule_name", r.coinRule}};
      // Left out when empty, so a test can have the key missing altogether and not just hold an
      // empty text.
      if (!r.coinNum.empty()) j["coin_num"] = r.coinNum;
      pops.push_back(j);
    }
    Json params = Json::array();
    for (auto& t : tiers) params.push_back({{"param", t}});
    return {{"currency", "PayPal"},
            {"is_float", isFloat ? "1" : "0"},
            {"item_configs", Json::array()},
            {"pop_rules", pops},
            {"cash_rule", {{"name", cashRule}, {"params", params}}}};
  }
  // Names the vector type outright, because a Json value can itself be made from a braced list and
  // a bare {c} could mean either overload.
  std::unique_ptr<RdmPopManager> build(const Json& c) { return build(std::vector<Json>{c}); }
  std::unique_ptr<RdmPopManager> build(const std::vector<Json>& currencies) {
    Json list = Json::array();
    for (auto& c : currencies) list.push_back(c);
    auto config = RdmConfig::Parse(Json{{"isSuccess", true}, {"data", {{"mulit_currency", list}}}}.dump());
    EXPECT_TRUE(config);
    // EXPECT_TRUE records the failure but goes on, so the empty optional must not be dereferenced
    // below. Callers check for null with ASSERT_TRUE.
    if (!config) return nullptr;
    // The rules get pointers to fixture members, which outlive the managers held inside a test
    // body.
    return RdmPopManager::Build(*config, RuleContext{&random, &clock, &store});
  }
  // Clears first, so the call sets the balance and does not add to it. The random part is counted
  // within the total: 100 with a part of 12 books 88 as fixed and 12 as random.
  void setBalance(float total, float randPart = 0) {
    store.ClearCash("PayPal");
    store.AddCashWithType(CoinRuleType::Fixed, "PayPal", total - randPart);
    if (randPart > 0) store.AddCashWithType(CoinRuleType::Rand, "PayPal", randPart);
  }
};

TEST_F(RulesTest, RateShowsWithItsChanceInAHundred) {
  // Fixed amounts take no number from the random source, so one request uses exactly one draw, the
  // rate's own. The comparison with a copied source below depends on that.
  auto m = build(currency({{.param = "100", .event = "Always", .coinRule = "fixed_coin", .coinNum = "0.5"},
                           {.param = "0", .event = "Never", .coinRule = "fixed_coin", .coinNum = "0.5"},
                           {.param = "50", .event = "Half", .coinRule = "fixed_coin", .coinNum = "0.5"}}));
  ASSERT_TRUE(m);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(m->CanShow("PayPal", "Always").canShow);
  // Copied after the twenty requests above, so the copy stands at the same point and foretells
  // each later draw.
  eng::Random expected = random;
  for (int i = 0; i < 20; ++i) {
    const int r = expected.range(0, 100);
    EXPECT_EQ(m->CanShow("PayPal", "Never").reason, "block by rate " + std::to_string(r) + " 0");
  }
  int shown = 0;
  for (int i = 0; i < 200; ++i) {
    const int r = expected.range(0, 100);
    auto result = m->CanShow("PayPal", "Half");
    // The draw must be below the param: with 50, a draw of 49 shows and 50 does not. With 0 even a
    // draw of 0 is blocked.
    EXPECT_EQ(result.canShow, r < 50);
    shown += result.canShow;
  }
  // Wide bounds around the expected 100 of 200; they only catch a source whose draws fall nearly
  // all on one side.
  EXPECT_GT(shown, 60);
  EXPECT_LT(shown, 140);
}

TEST_F(RulesTest, IntervalShowsThenBlocksItsCountOfRequestsAndIsNeverStuck) {
  auto m = build(currency({{.name = "event_with_interval", .param = "2", .coinRule = "fixed_coin", .coinNum = "1.5"}}));
  ASSERT_TRUE(m);
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) {
    auto r = m->CanShow("PayPal", "Ev");
    seen.push_back(r.canShow ? "shown" : r.reason);
  }
  // A shown offer sets the count to 2. The next request reports 2 and lowers it to 1, the one
  // after reports 1 and lowers it to 0, and the fourth shows again.
  EXPECT_EQ(seen, (std::vector<std::string>{"shown", "block by interval 2", "block by interval 1", "shown",
                                            "block by interval 2", "block by interval 1", "shown"}));
  // Blocked by value while the count is 0: the count stays at 0, so the next offer of value shows.
  m->CanShow("PayPal", "Ev");
  // The seventh request was shown and set the count back to 2; this call and the one before it are
  // blocked and bring it down to 0.
  m->CanShow("PayPal", "Ev");
  setBalance(12);  // second tier: a fixed 1.5 is above its maximum of 1
  EXPECT_EQ(m->CanShow("PayPal", "Ev").reason, "block by value -1");
  setBalance(0);
  // With balance 0 the first tier allows up to 2, so 1.5 fits. Had the block by value restarted
  // the count, this would answer "block by interval 2".
  EXPECT_TRUE(m->CanShow("PayPal", "Ev").canShow);
}

TEST_F(RulesTest, CoolDownNeedsMoreThanItsSecondsSinceTheLastShownOffer) {
  auto m = build(currency({{.name = "event_with_cooldown", .param = "60", .coinRule = "fixed_coin", .coinNum = "1"}}));
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->CanShow("PayPal", "Ev").canShow) << "the first request always passes the time test";
  clock.advance(30);
  // Only the start of the reason is compared, since a time follows it.
  EXPECT_EQ(m->CanShow("PayPal", "Ev").reason.rfind("block by time ", 0), 0u);
  clock.advance(30);
  EXPECT_FALSE(m->CanShow("PayPal", "Ev").canShow) << "exactly 60 s is not more than 60 s";
  clock.advance(1);
  // At 61 s the offer shows although a request was blocked at 60 s, so blocked requests do not
  // restart the wait.
  EXPECT_TRUE(m->CanShow("PayPal", "Ev").canShow);
  clock.advance(59);
  // This is 120 s after the first offer but only 59 s after the second, so the wait runs from the
  // latest one shown.
  EXPECT_FALSE(m->CanShow("PayPal", "Ev").canShow);
}

TEST_F(RulesTest, TheCashRuleTierFollowsTheJudgeValueAndAnEqualMinimumMovesOn) {
  auto m = build(currency({{}}, "cost_total", {"5,1,2", "10,0.5,1", "50,0.01,0.1"}));
  ASSERT_TRUE(m);
  auto& cash = *m->popManagers.at("PayPal").cashRuleManager;
  struct Case {
    float balance;
    float min, max;
  };
  // Below the first tier's start of 5 that tier still applies, so balance 0 has limits. 9.99 stays
  // in it, exactly 10 moves to the second, and from 50 on the last tier holds however high the
  // balance grows.
  for (auto c : {Case{0, 1, 2}, Case{9.99f, 1, 2}, Case{10, 0.5f, 1}, Case{12, 0.5f, 1}, Case{49.9f, 0.5f, 1},
                 Case{50, 0.01f, 0.1f}, Case{1000, 0.01f, 0.1f}}) {
    setBalance(c.balance);
    const ValueLimit l = cash.GetNextValueLimit();
    EXPECT_EQ(l.cashRuleManagerType, CashRuleManagerType::CostTotalCashRule);
    EXPECT_EQ(l.minLimit, c.min) << c.balance;
    EXPECT_EQ(l.maxLimit, c.max) << c.balance;
  }
  // The random-part rule looks only at what random coin rules gave.
  auto r = build(currency({{}}, "rand_cost_total"));
  auto& randCash = *r->popManagers.at("PayPal").cashRuleManager;
  setBalance(100, 0);
  // The total of 100 would lie in the last tier with a minimum of 0.01; the 1 comes from the first
  // tier, as the random part is 0.
  EXPECT_EQ(randCash.GetNextValueLimit().minLimit, 1.0f);
  setBalance(100, 12);
  EXPECT_EQ(randCash.GetNextValueLimit().minLimit, 0.5f);
  EXPECT_EQ(randCash.GetNextValueLimit().cashRuleManagerType, CashRuleManagerType::RandCostTotalCashRule);
}

TEST_F(RulesTest, CoinRulesDrawWithinTheTierOrGiveTheirFixedAmount) {
  auto m = build(currency({{.event = "Rand"},
                           {.event = "Fixed08", .coinRule = "fixed_coin", .coinNum = "0.8"},
                           {.event = "Fixed15", .coinRule = "fixed_coin", .coinNum = "1.5"}}));
  ASSERT_TRUE(m);
  // Puts the balance in the tier "10,0.5,1", so random draws must lie between 0.5 and 1, and 0.8
  // fits while 1.5 does not.
  setBalance(12);
  for (int i = 0; i < 50; ++i) {
    auto r = m->CanShow("PayPal", "Rand");
    ASSERT_TRUE(r.canShow);
    EXPECT_EQ(r.coinRuleType, CoinRuleType::Rand);
    EXPECT_GE(r.value, 0.5f);
    EXPECT_LE(r.value, 1.0f);
  }
  auto fixed = m->CanShow("PayPal", "Fixed08");
  EXPECT_EQ(fixed.value, 0.8f);
  EXPECT_EQ(fixed.coinRuleType, CoinRuleType::Fixed);
  // A fixed amount is not cut down to the maximum of 1; the offer is refused, and -1 stands for
  // having no value.
  EXPECT_EQ(m->CanShow("PayPal", "Fixed15").reason, "block by value -1");
  // Under the random-part rule a fixed amount always stands.
  auto r = build(currency({{.event = "Fixed15", .coinRule = "fixed_coin", .coinNum = "1.5"}}, "rand_cost_total"));
  EXPECT_EQ(r->CanShow("PayPal", "Fixed15").value, 1.5f);
}

TEST_F(RulesTest, PickConditionsAndWholeUnitsShapeTheResult) {
  struct Case {
    std::string pick;
    std::string coinNum;
    bool isFloat;
    PickCondition expectedPick;
    float expectedValue;
  };
  // The pick "double" halves the amount, so 0.7 gives 0.35. A currency in whole units then drops
  // the fraction without rounding: 2.7 gives 2 and 0.9 gives 0. The 2.7 is above the tier's
  // maximum of 2 and still shows, because these cases use rand_cost_total.
  const Case cases[] = {
      {"double", "0.7", true, PickCondition::doubleRule, 0.35f},
      {"double", "0.6", false, PickCondition::doubleRule, 0.0f},
      {"nopop", "0.37", true, PickCondition::nopop, 0.37f},
      {"ad", "2.7", false, PickCondition::ad, 2.0f},
      {"direct", "0.9", false, PickCondition::direct, 0.0f},
  };
  for (auto& c : cases) {
    auto m = build(currency({{.pick = c.pick, .coinRule = "fixed_coin", .coinNum = c.coinNum}}, "rand_cost_total",
                            {"0,1,2"}, c.isFloat));
    ASSERT_TRUE(m);
    auto r = m->CanShow("PayPal", "Ev");
    EXPECT_TRUE(r.canShow) << "a whole-unit amount of 0 still counts as shown";
    EXPECT_EQ(r.pickCondition, c.expectedPick) << c.pick;
    EXPECT_EQ(r.value, c.expectedValue) << c.pick << " " << c.coinNum;
    EXPECT_EQ(r.isFloat, c.isFloat);
    EXPECT_EQ(r.currency, "PayPal");
    EXPECT_EQ(r.reason, "");
  }
  // The tier runs from 0.2 to 0.9, so whatever is drawn lies below 1 and becomes 0 in whole units.
  auto nonFloatRand = build(currency({{}}, "cost_total", {"0,0.2,0.9"}, false));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(nonFloatRand->CanShow("PayPal", "Ev").value, 0.0f);
}

// An amount with fractions is decided in whole cents, half away from zero as the money texts
// round; one that rounds to nothing is not offered. Whole-unit currencies still round down.
TEST_F(RulesTest, FractionalOffersAreDecidedInWholeCents) {
  struct Case {
    const char* draw;  // the tier's random minimum and maximum: the draw itself
    std::string pick;
    bool isFloat;
    bool shows;
    float value;
  };
  const Case cases[] = {
      {"0.976", "direct", true, true, 0.98f},  {"1.546", "ad", true, true, 1.55f},
      {"3.714", "ad", true, true, 3.71f},      {"0.125", "nopop", true, true, 0.13f},
      // 0.005 as a float lies just below half a cent, so it shows $0.00: no offer.
      {"0.0051", "direct", true, true, 0.01f}, {"0.005", "direct", true, false, 0.0f},
      {"0.37", "double", true, true, 0.185f},  {"2.7", "direct", false, true, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.draw) + " " + c.pick);
    const std::string tier = std::string("0,") + c.draw + "," + c.draw;
    auto m = build(currency({{.name = "event_with_interval", .pick = c.pick, .param = "1"}}, "cost_total", {tier}, c.isFloat));
    ASSERT_TRUE(m);
    auto r = m->CanShow("PayPal", "Ev");
    EXPECT_EQ(r.canShow, c.shows) << r.reason;
    EXPECT_EQ(r.value, c.value);
    if (!c.shows) {
      EXPECT_EQ(r.reason, "block by value 0");
      EXPECT_EQ(m->CanShow("PayPal", "Ev").reason, "block by value 0") << "not counted as shown";
    } else {
      EXPECT_EQ(m->CanShow("PayPal", "Ev").reason, "block by interval 1") << "a shown offer counts as shown";
    }
  }
}

TEST_F(RulesTest, UnknownCurrenciesEventsAndRuleKindsAnswerWithAReason) {
  auto m = build(currency({{.event = "Dup", .coinRule = "fixed_coin", .coinNum = "0.1"},
                           {.event = "Dup", .coinRule = "fixed_coin", .coinNum = "0.2"},
                           {.name = "event_with_magic", .event = "Magic"},
                           {.event = "Odd", .coinRule = "mystery_coin"}}));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->CanShow("Amazon", "Dup").reason, "not find this currency Amazon");
  // A rule of an unknown kind is passed over without closing the currency, so its event answers
  // like one that was never configured.
  EXPECT_EQ(m->CanShow("PayPal", "Magic").reason, "not found this event pop manager");
  EXPECT_EQ(m->CanShow("PayPal", "Nope").reason, "not found this event pop manager");
  EXPECT_EQ(m->CanShow("PayPal", "Dup").value, 0.2f) << "the later rule of an event replaces the earlier";
  EXPECT_EQ(m->CanShow("PayPal", "Odd").coinRuleType, CoinRuleType::Rand) << "unknown coin rules draw at random";
  // A failed result still has every field set, so a caller that reads past canShow finds fixed
  // values and an amount of 0.
  auto fail = CanShowResult::Fail("why");
  EXPECT_EQ(fail.pickCondition, PickCondition::direct);
  EXPECT_EQ(fail.coinRuleType, CoinRuleType::Unknow);
  EXPECT_EQ(fail.value, 0.0f);
  EXPECT_EQ(fail.currency, "");
}

TEST_F(RulesTest, RulesThatCannotBeBuiltCloseOnlyTheirCurrency) {
  struct Case {
    Json broken;
    std::string reasonPart;
  };
  // Each row closes PayPal for one cause and names a piece of the reason that must be kept. In the
  // "no tier" row neither tier reads, one having no numbers and the other only two parts, which
  // leaves the cash rule empty.
  const Case cases[] = {
      {currency({{.param = "abc"}}), "abc"},
      {currency({{.name = "event_with_interval", .param = "-1"}}), "negative"},
      {currency({{.name = "event_with_cooldown", .param = "1.5"}}), "1.5"},
      {currency({{.coinRule = "fixed_coin", .coinNum = "0,8"}}), "0,8"},
      {currency({{.coinRule = "fixed_coin"}}), "coin_num"},
      {currency({{}}, "sum_total"), "sum_total"},
      {currency({{}}, "cost_total", {"a,b,c", "1,2"}), "no tier"},
      // One bad rule among good ones closes the whole currency, not just that event.
      {currency({{.event = "Good"}, {.param = "x", .event = "Bad"}}), "x"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.broken.dump());
    Json sound = currency({{.event = "Ev", .coinRule = "fixed_coin", .coinNum = "0.5"}, {.event = "Good"}});
    // The helper always names its currency PayPal, and a second entry of that name would replace
    // the broken one in the parser.
    sound["currency"] = "Amazon";
    // The broken currency comes first, so a build that stopped at it would lose the sound one.
    auto m = build(std::vector<Json>{c.broken, sound});
    ASSERT_TRUE(m);
    const CurrencyPopManager& closed = m->popManagers.at("PayPal");
    EXPECT_TRUE(closed.closed());
    // The exact cause is kept on the manager for the maintainer, while CanShow below gives callers
    // the general reason.
    EXPECT_NE(closed.closedReason.find(c.reasonPart), std::string::npos) << closed.closedReason;
    // "Unknown" gets the same answer as the configured events and not "not found this event pop
    // manager", so the closed state is tested before the event is looked up.
    for (const char* event : {"Ev", "Good", "Bad", "Unknown"}) {
      const CanShowResult r = m->CanShow("PayPal", event);
      EXPECT_FALSE(r.canShow) << event;
      EXPECT_EQ(r.reason, "did not pass the rule") << event;
      EXPECT_EQ(r.value, 0.0f) << event;
    }
    EXPECT_FALSE(m->popManagers.at("Amazon").closed());
    const CanShowResult amazon = m->CanShow("Amazon", "Ev");
    EXPECT_TRUE(amazon.canShow) << amazon.reason;
    EXPECT_EQ(amazon.value, 0.5f);
    EXPECT_TRUE(m->CanShow("Amazon", "Good").canShow);
  }
  // A tier that does not read is skipped; the others stay and the currency stays open.
  auto m = build(currency({{}}, "cost_total", {"0,1,2", "ten,0.5,1", "10,0.5,1"}));
  ASSERT_TRUE(m);
  ASSERT_FALSE(m->popManagers.at("PayPal").closed());
  // The cast to a reference throws if the rule is of another kind, which fails the test. Of the
  // three tiers, "ten,0.5,1" is skipped and two remain.
  auto& rule = dynamic_cast<BaseCostTotalCashRule&>(*m->popManagers.at("PayPal").cashRuleManager);
  EXPECT_EQ(rule.param.size(), 2u);
}

}  // namespace
