// The cash-event service in the booted program: the attribution opens the redeem client, offers are
// decided and announced, advertisements collect them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/economy/service_rig.hpp"

using economy_test::ServiceRig;
using game::ADEvent;
using game::ADStatus;
using game::FXMoney;
using game::FXOpen;
using game::FXPanel;
using game::IFX;

namespace {

// One fractional currency whose events always show with fixed amounts, and one that never shows.
std::string offersConfig() {
  using Json = nlohmann::ordered_json;
  // The numbers travel as strings, as in the rest of this configuration. The rate defaults to
  // "100", which always shows; "Never" passes "0".
  auto rule = [](const char* event, const char* pick, const char* amount, const char* rate = "100") {
    return Json{{"name", "event_with_rate"}, {"pick_condition", pick}, {"param", rate}, {"event", event},
                {"coin_rule_name", "fixed_coin"}, {"coin_num", amount}};
  };
  // The single gift costs 0.4, the same as one "NoPop" credit, so the cash-out test can pay for it
  // with one event and end at zero.
  Json pp = {{"currency", "PayPal"},
             {"is_float", "1"},
             {"item_configs", Json::array({{{"item_name", "g1"}, {"value", "0.4"}, {"item_conditions", Json::array()}}})},
             {"pop_rules", Json::array({rule("Direct", "direct", "0.5"), rule("Ad", "ad", "0.25"),
                                        rule("Double", "double", "0.7"), rule("NoPop", "nopop", "0.4"),
                                        rule("Never", "direct", "1", "0")})},
             {"cash_rule", {{"name", "rand_cost_total"}, {"params", Json::array({{{"param", "0,1,2"}}})}}}};
  return Json{{"isSuccess", true}, {"data", {{"mulit_currency", Json::array({pp})}}}}.dump();
}

// SetUp boots the program but leaves the client closed. A test calls open() when it wants offers,
// which lets others check what happens before the attribution or with a refused configuration.
struct FxTest : ::testing::Test {
  ServiceRig rig;
  IFX* fx = nullptr;
  void SetUp() override {
    // The offers must be on the server before the program boots and can ask for them.
    rig.server->replaceRewardConfig(offersConfig());
    ASSERT_TRUE(rig.boot());
    fx = &rig.harness->service<IFX>();
  }
  // The attribution is the only trigger needed, and the client is ready by the time attribute()
  // returns.
  void open() {
    rig.attribute();
    ASSERT_TRUE(fx->FxReady());
  }
  // Raises an advertisement event as the SDK's callback would. An offer's unit id doubles as the
  // advertisement's, which is how a watched video finds the offer it pays.
  void ad(const std::string& unitId, ADStatus status) { game::KorvexEx::Call(ADEvent{unitId, status, {}, {}, {}}); }
};

TEST_F(FxTest, TheAttributionOpensTheClientOnceWithTheDeviceAndChannel) {
  EXPECT_FALSE(fx->FxReady());
  fx->SendEvent("PayPal", "Direct");
  EXPECT_EQ(rig.count(FXPanel::kName) + rig.count(FXMoney::kName), 0u) << "nothing before the attribution";
  open();
  auto opens = rig.raised<FXOpen>();
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_TRUE(opens[0].Open);
  EXPECT_FALSE(opens[0].FailMsg);
  auto requests = rig.server->requests();
  std::string body;
  for (auto& r : requests)
    if (r.endpoint == redeem::Endpoint::Config) body = r.plainBody.value_or("");
  // The body is compared as exact text, so a change in key order or spacing fails as well as a
  // changed value.
  EXPECT_EQ(body, R"({"gameId":"tapmerge","system":"android","packageName":"com.tapmerge.desktop","deviceId":"dev-42",)"
                  R"("idfa":"idfa-42","channel":"Organic","appVersion":"1.2.3"})");
  // A later attribution never starts it again.
  rig.attribute(R"({"network":"Other"})");
  // Gives a second opening, were one started, time to show itself before the count is checked.
  rig.advance(1);
  EXPECT_EQ(rig.raised<FXOpen>().size(), 1u);
  // The opening is logged to the native side.
  std::vector<std::string> logs;
  for (auto& c : rig.fake().callsOf("log")) logs.push_back(nlohmann::json::parse(c.text()).at("eventName"));
  EXPECT_EQ(logs, (std::vector<std::string>{"rdm_open", "rdm_status"}));
  // rdm_open was logged first, so its parameters are in call 0. They are all sent as strings, even
  // the flag and the counter.
  auto open = nlohmann::json::parse(rig.fake().callsOf("log")[0].text());
  EXPECT_EQ(open.at("params").at("is_open"), "True");
  EXPECT_EQ(open.at("params").at("open_times"), "1");
  EXPECT_EQ(open.at("params").at("rdm_sdk_version"), "rdmv2-v0.2.2-f1");
}

TEST_F(FxTest, AClosedClientSaysSoAndMakesNoOffers) {
  // The reply has to be scripted before the attribution, because that is what sends the
  // configuration request.
  rig.server->script(redeem::Endpoint::Config, redeem::ScriptedReply{.refusal = ""});
  rig.attribute();
  auto opens = rig.raised<FXOpen>();
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_FALSE(opens[0].Open);
  EXPECT_EQ(opens[0].FailMsg, "did not pass the rule");
  EXPECT_FALSE(fx->FxReady());
  // An empty unit id is the answer for no offer.
  EXPECT_EQ(fx->SendEventWithUnitId("PayPal", "Direct"), "");
  EXPECT_EQ(rig.count(FXPanel::kName), 0u);
}

TEST_F(FxTest, OffersAreAnnouncedByHowTheyAreCollected) {
  open();
  fx->SendEvent("PayPal", "Direct");
  fx->SendEvent("PayPal", "Ad");
  fx->SendEvent("PayPal", "Double");
  fx->SendEvent("PayPal", "Never");
  auto panels = rig.raised<FXPanel>();
  // Four events were sent, but "Never" has a rate of 0 and raises no panel. The size is asserted
  // because the lines below index into the list.
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[0].EventName, "Direct");
  EXPECT_TRUE(panels[0].Direct);
  EXPECT_FALSE(panels[0].DoubleRule);
  EXPECT_EQ(panels[0].Value, 0.5f);
  EXPECT_EQ(panels[0].Currency, "PayPal");
  EXPECT_FALSE(panels[1].Direct);
  EXPECT_FALSE(panels[1].DoubleRule);
  EXPECT_TRUE(panels[2].DoubleRule);
  // The offer is held at 0.35 and doubled for the panel, so the comparison allows for float
  // rounding.
  EXPECT_FLOAT_EQ(panels[2].Value, 0.7f) << "decided at half, announced at the whole";
  EXPECT_NE(panels[0].UnitId, panels[1].UnitId);
  EXPECT_TRUE(fx->HasEvent(panels[1].UnitId));
  EXPECT_EQ(rig.count(FXMoney::kName), 0u) << "nothing is credited before it is collected";
}

TEST_F(FxTest, ANoPopOfferIsCreditedInTheSameCall) {
  open();
  fx->SendEvent("PayPal", "NoPop");
  EXPECT_EQ(rig.count(FXPanel::kName), 0u);
  auto money = rig.raised<FXMoney>();
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0].Currency, "PayPal");
  EXPECT_EQ(money[0].Money, 0.4f);
  // The credit is already in the balance with no collect call and no frame run in between.
  EXPECT_EQ(fx->GetCurrentCash("PayPal"), 0.4f);
  EXPECT_EQ(fx->GetCurrentCashStr("PayPal"), "0.40");
}

TEST_F(FxTest, AnOfferIsCollectedOnceWhetherByHandOrByAWatchedAdvertisement) {
  open();
  const std::string byHand = fx->SendEventWithUnitId("PayPal", "Ad");
  fx->CollectCash(byHand);
  // The first call uses up the offer, so repeating it with the same id pays nothing and raises no
  // second money event.
  fx->CollectCash(byHand);
  EXPECT_EQ(rig.raised<FXMoney>().size(), 1u);
  EXPECT_EQ(fx->GetCurrentCash("PayPal"), 0.25f);

  const std::string watched = fx->SendEventWithUnitId("PayPal", "Ad");
  ad(watched, ADStatus::OPEN);
  ad(watched, ADStatus::GIVEN);
  // A repeated reward for the same advertisement is ignored: the balance goes from 0.25 to 0.5,
  // not to 0.75.
  ad(watched, ADStatus::GIVEN);
  EXPECT_EQ(fx->GetCurrentCash("PayPal"), 0.5f);
  EXPECT_EQ(fx->GetShowAdNumber(), 1) << "only the advertisement that paid an offer counts";

  const std::string closed = fx->SendEventWithUnitId("PayPal", "Ad");
  // Closing without a reward drops the offer, so collecting it by hand afterwards pays nothing.
  ad(closed, ADStatus::CLOSE);
  EXPECT_FALSE(fx->HasEvent(closed));
  fx->CollectCash(closed);
  const std::string failed = fx->SendEventWithUnitId("PayPal", "Ad");
  ad(failed, ADStatus::FAIL);
  ad("", ADStatus::GIVEN);
  // This id belongs to no pending offer, so the reward neither pays nor adds to the advertisement
  // count.
  ad("Ad_Spin", ADStatus::GIVEN);
  EXPECT_EQ(fx->GetCurrentCash("PayPal"), 0.5f);
  EXPECT_EQ(fx->GetShowAdNumber(), 1);
}

TEST_F(FxTest, ARememberedOfferIsDispatchedLaterAndCanBeCollectedMultiplied) {
  std::string unitId;
  std::optional<game::RdmNS::CanShowResult> result;
  EXPECT_FALSE(fx->ShowCollectWithEvent("PayPal", "Ad", unitId, result)) << "not ready yet";
  EXPECT_EQ(unitId, "");
  open();
  // On success both output arguments are filled: the id under which the offer is remembered, and
  // its decided amount.
  ASSERT_TRUE(fx->ShowCollectWithEvent("PayPal", "Ad", unitId, result));
  EXPECT_EQ(result->value, 0.25f);
  EXPECT_EQ(rig.count(FXPanel::kName), 0u) << "asked for, not dispatched";
  fx->SendEvent(unitId);
  auto panels = rig.raised<FXPanel>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].UnitId, unitId);
  EXPECT_EQ(panels[0].EventName, "Ad");
  // The multiplier applies to the remembered amount: 0.25 x 3 = 0.75.
  fx->CollectCash(unitId, 3.0f);
  EXPECT_EQ(fx->GetCurrentCash("PayPal"), 0.75f);
  fx->SendEvent(unitId);
  EXPECT_EQ(rig.raised<FXPanel>().size(), 1u) << "a collected offer is gone";
  auto item = fx->GetShowResultItem("PayPal", "Never");
  EXPECT_FALSE(item);
  item = fx->GetShowResultItem("PayPal", "Direct");
  ASSERT_TRUE(item);
  // Asking for the item is enough to keep the offer pending, though it was never dispatched;
  // CancelEvent then drops it unpaid.
  EXPECT_TRUE(fx->HasEvent(item->first));
  fx->CancelEvent(item->first);
  EXPECT_FALSE(fx->HasEvent(item->first));
}

TEST_F(FxTest, ASubtractionLargerThanTheBalanceIsRefused) {
  open();
  fx->SendEvent("PayPal", "NoPop");
  EXPECT_FALSE(fx->SubCash("PayPal", 0.5f));
  EXPECT_EQ(fx->GetCurrentCash("PayPal"), 0.4f);
  EXPECT_TRUE(fx->SubCash("PayPal", 0.25f));
  auto money = rig.raised<FXMoney>();
  // The two events are the 0.4 credit and the accepted subtraction, reported as a negative amount.
  // The refused one raises nothing and leaves the balance whole.
  ASSERT_EQ(money.size(), 2u);
  EXPECT_EQ(money[1].Money, -0.25f);
}

TEST_F(FxTest, ACashOutAnswersOnceWithTheSubmittedText) {
  open();
  fx->SendEvent("PayPal", "NoPop");
  std::vector<std::pair<bool, std::string>> answers;
  // Index 0 is the 0.4 gift, which takes the whole balance. The answer needs the server's reply,
  // so frames are run before it is checked.
  fx->SendReview("PayPal", 0, "player@example.com", "acc", [&](bool ok, const std::string& m) { answers.emplace_back(ok, m); });
  rig.frame();
  rig.frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].first);
  EXPECT_EQ(answers[0].second, "Your redeem request has been submitted.\r\n");
  EXPECT_NEAR(fx->GetCurrentCash("PayPal"), 0.0f, 1e-6);
  // The configuration has one gift, so index 7 names none. The refusal arrives inside the call
  // itself: no frame runs before the second answer is expected.
  fx->SendReview("PayPal", 7, "player@example.com", "acc", [&](bool ok, const std::string& m) { answers.emplace_back(ok, m); });
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], std::make_pair(false, std::string("submit fail")));
}

}  // namespace
