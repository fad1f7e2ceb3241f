/*
 * Feeds cash-out request bodies to a CashOutDesk and checks both sides of its verdict: the fields
 * of the verdict itself and the JSON reply text made for the client. Requests are judged against
 * the shipped reward configuration, with the time passed in, so results are repeatable. An
 * accepted request must leave a review in the desk, and a refused one must leave none.
 */
#include "tools/redeem_server/cash_out_desk.hpp"

#include "redeem_test_client.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace redeem {
namespace {

using testing::cashOutRequest;

// The file is loaded on the first call and the same object is handed out afterwards. The returned
// reference stays valid because the object is static.
const RewardConfig& shippedConfig() {
  static const RewardConfig config = RewardConfig::load(shippedRewardConfigPath());
  return config;
}

TEST(CashOutDesk, AcceptsWhatTheBalanceCoversAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::string body;
    const char* refusal;  // empty: accepted
  };
  // The numbers passed to cashOutRequest are the item's value and then the balance. A balance of
  // 4.99999952316 still covers 5, as a value that went through single precision would need, while
  // 19.99 does not cover 20. An empty account is reported before the price is compared: 0 against
  // 5 gives "the account is empty", not "not enough balance".
  const Case cases[] = {
      {"catalogue item covered", cashOutRequest("PayPal", "g1", 5, 7.3).dump(), ""},
      {"exactly covered", cashOutRequest("Amazon", "g2", 25, 25).dump(), ""},
      {"whole balance", cashOutRequest("PayPal", "AllAmount", 3.75, 3.75).dump(), ""},
      // The diamond exchange asks with neither account nor e-mail.
      {"no payout account", cashOutRequest("PayPal", "g1", 5, 5, "").dump(), ""},
      {"single-precision balance", cashOutRequest("PayPal", "g1", 5, 4.99999952316).dump(), ""},
      {"empty account", cashOutRequest("PayPal", "g1", 5, 0).dump(), "the account is empty"},
      {"overdrawn", cashOutRequest("PayPal", "g1", 5, -1).dump(), "the account is empty"},
      {"short balance", cashOutRequest("PayPal", "g2", 20, 19.99).dump(), "not enough balance"},
      {"unknown item", cashOutRequest("PayPal", "g7", 1, 10).dump(), "unknown item g7"},
      {"unknown currency", cashOutRequest("Bitcoin", "g1", 1, 10).dump(), "unknown currency Bitcoin"},
      {"whole balance of nothing", cashOutRequest("Amazon", "AllAmount", 0, 2).dump(), "nothing to cash out"},
      {"not JSON", "cash please", "bad request: the body is not a JSON object"},
      {"no cash info", R"({"gameId":"tapmerge"})", "bad request: no cashInfo"},
      {"amount as text", R"({"cashInfo":{"amount":"7","paypalAccount":"a","email":"a","itemName":"g1","itemValue":5,)"
                         R"("itemCurrency":"PayPal"}})",
       "bad request: cashInfo is incomplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desk for each case keeps earlier reviews out, so reviews().at(0) is the one this
    // request made and an empty list proves a refusal recorded nothing.
    CashOutDesk desk;
    const CashOutVerdict v = desk.judge(c.body, shippedConfig(), 1700000000);
    const auto reply = nlohmann::json::parse(v.replyText);
    EXPECT_EQ(v.refusal, c.refusal);
    EXPECT_EQ(v.accepted, std::string(c.refusal).empty());
    EXPECT_EQ(reply["isSuccess"], v.accepted);
    if (v.accepted) {
      EXPECT_EQ(reply["data"]["timestamp"], 1700000000);
      EXPECT_EQ(reply["data"]["reviewId"], desk.reviews().at(0).reviewId);
    } else {
      EXPECT_EQ(reply["msg"], c.refusal);
      EXPECT_TRUE(desk.reviews().empty());
    }
  }
}

TEST(CashOutDesk, KeepsEveryAcceptedReviewUnderItsOwnId) {
  CashOutDesk desk;
  desk.judge(cashOutRequest("PayPal", "g1", 5, 7.3, "ann@example.com").dump(), shippedConfig(), 100);
  desk.judge(cashOutRequest("PayPal", "g2", 20, 7.3).dump(), shippedConfig(), 101);  // refused
  desk.judge(cashOutRequest("Diamond", "g1", 500, 800, "player-42").dump(), shippedConfig(), 102);
  // Of three requests the middle one asks for 20 with a balance of 7.3 and is refused, so two
  // reviews remain, in the order they were judged.
  ASSERT_EQ(desk.reviews().size(), 2u);
  const Review& first = desk.reviews()[0];
  const Review& second = desk.reviews()[1];
  EXPECT_NE(first.reviewId, second.reviewId);
  EXPECT_EQ(first.currency, "PayPal");
  EXPECT_EQ(first.itemName, "g1");
  EXPECT_EQ(first.itemValue, 5);
  // The amount is the whole balance of the request, 7.3, and not the 5 that the item costs.
  EXPECT_EQ(first.amount, 7.3);
  EXPECT_EQ(first.account, "ann@example.com");
  EXPECT_EQ(first.timestamp, 100);
  EXPECT_EQ(second.currency, "Diamond");
  EXPECT_EQ(second.account, "player-42");
  EXPECT_EQ(second.timestamp, 102);
}

}  // namespace
}  // namespace redeem
