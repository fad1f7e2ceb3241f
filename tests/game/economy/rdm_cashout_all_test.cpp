// A cash-out of a currency's whole balance, against the loopback redeem server.
#include <gtest/gtest.h>

#include "engine/native/device_info.hpp"
#include "game/economy/rdm/rdm_store.hpp"
#include "game/economy/rdm/rdm_transport.hpp"
#include "tests/game/economy/client_rig.hpp"

using economy_test::ClientRig;
using game::RdmNS::CoinRuleType;
using game::RdmNS::RdmApi;
using game::RdmNS::RdmStore;
using redeem::Endpoint;
using redeem::ScriptedReply;

namespace {

void submitAll(std::vector<std::string>& calls, const std::string& currency) {
  RdmApi::SendReviewWithAllAmount(
      "player@example.com", "payout-account", currency,
      [&calls](const std::string& id, std::int32_t ts) { calls.push_back("ok:" + id + ":" + std::to_string(ts)); },
      [&calls](std::int64_t code, const std::string& m) { calls.push_back("fail:" + std::to_string(code) + ":" + m); });
}

struct CashOutAll : ::testing::Test {
  ClientRig rig;
  std::vector<std::string> calls;
  void SetUp() override {
    rig.create();
    rig.init();
    ASSERT_EQ(rig.outcomes, std::vector<std::string>{"open"});
  }
  void submit(const std::string& currency) { submitAll(calls, currency); }
};

}  // namespace

TEST_F(CashOutAll, SendsTheWholeBalanceAsTheItemAllAmountAndDebitsWhatItSent) {
  RdmApi::AddCashWithType(CoinRuleType::Rand, "Amazon", 3.25f);
  submit("Amazon");
  // Credited while the request is on its way: not part of this cash-out, so it stays.
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "Amazon", 1.0f);
  rig.settle();
  auto requests = rig.requestsTo(Endpoint::Submit);
  ASSERT_EQ(requests.size(), 1u);
  const std::string body = requests[0].plainBody.value_or("");
  EXPECT_NE(body.find(R"("cashInfo":{"amount":3.25,"paypalAccount":"payout-account",)"
                                       R"("email":"player@example.com","itemName":"AllAmount","itemValue":3.25,)"
                                       R"("itemCurrency":"Amazon"})"),
            std::string::npos)
      << body;
  EXPECT_EQ(calls, std::vector<std::string>{"ok:RDM00000001:1767261600"});
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), 1.0f);
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), ",RDM00000001");
}

TEST_F(CashOutAll, NothingToCashOutIsRefusedBeforeAnythingIsSent) {
  submit("PayPal");
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "Diamond", 2.0f);
  ASSERT_TRUE(RdmApi::SubCash("Diamond", 2.0f));
  submit("Diamond");
  rig.settle();
  const std::string refused = "fail:" + std::to_string(game::kRdmBalanceTooLow) + ":there is no balance to cash out";
  EXPECT_EQ(calls, (std::vector<std::string>{refused, refused}));
  EXPECT_TRUE(rig.requestsTo(Endpoint::Submit).empty());
}

TEST_F(CashOutAll, ARefusalByTheServerLeavesTheBalance) {
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 7.3f);
  rig.server->script(Endpoint::Submit, ScriptedReply{.refusal = "too soon"});
  submit("PayPal");
  rig.settle();
  EXPECT_EQ(calls, std::vector<std::string>{"fail:-1:review is not pass right now.too soon"});
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), 7.3f);
}

TEST(RdmCashOutAllClosed, BeforeTheClientOpensItAnswersAtOnceAndSendsNothing) {
  ClientRig rig;
  rig.create();
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 7.3f);
  std::vector<std::string> calls;
  submitAll(calls, "PayPal");
  EXPECT_EQ(calls, std::vector<std::string>{"fail:" + std::to_string(game::kRdmNotOpen) + ":rdmsdk is not open"});
  rig.settle();
  EXPECT_TRUE(rig.requestsTo(Endpoint::Submit).empty());
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), 7.3f);
}
