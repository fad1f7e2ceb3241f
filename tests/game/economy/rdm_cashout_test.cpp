// Cash-outs and the time request against the loopback redeem server.
#include <gtest/gtest.h>

#include "engine/io/preferences.hpp"
#include "engine/native/device_info.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_store.hpp"
#include "game/economy/rdm/rdm_transport.hpp"
#include "tests/game/economy/client_rig.hpp"

using economy_test::ClientRig;
using game::RdmNS::CoinRuleType;
using game::RdmNS::RdmApi;
using game::RdmNS::RdmItem;
using game::RdmNS::RdmStore;
using redeem::Endpoint;
using redeem::ReplyFault;
using redeem::ScriptedReply;

namespace {

// Records every callback in order, so a test sees a missing answer, a second one, or one of the
// wrong kind.
struct Outcome {
  std::vector<std::string> calls;  // "ok:<id>:<timestamp>" or "fail:<code>:<message>"
};

void submit(Outcome& out, const RdmItem& item, const std::string& email = "player@example.com",
            const std::string& account = "payout-account") {
  // Both callbacks hold a reference to the outcome, so it must live until the request has been
  // answered; the tests settle the rig before theirs goes out of scope.
  RdmApi::SendReviewByItem(
      email, account, item,
      [&out](const std::string& id, std::int32_t ts) { out.calls.push_back("ok:" + id + ":" + std::to_string(ts)); },
      [&out](std::int64_t code, const std::string& m) { out.calls.push_back("fail:" + std::to_string(code) + ":" + m); });
}

// An open client holding 7.3 PayPal.
struct CashOutTest : ::testing::Test {
  ClientRig rig;
  RdmItem g1;
  // The checks on the item fix the numbers that the tests below calculate with: a balance of 7.3
  // and an item worth 5.
  void SetUp() override {
    rig.create();
    rig.init();
    ASSERT_EQ(rig.outcomes, std::vector<std::string>{"open"});
    RdmApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 7.3f);
    g1 = *RdmApi::GetRdmItemByIndex("PayPal", 0);
    ASSERT_EQ(g1.name, "g1");
    ASSERT_EQ(g1.value, 5.0f);
  }
};

// The amount in the body is the whole balance of 7.3 before the debit, while itemValue is the 5
// being asked for. The quote and the accented letter in the arguments show that user text is
// escaped on its way in.
TEST_F(CashOutTest, TheBodyIsByteExactAndAnAcceptedReplyDebitsTheItemOnce) {
  Outcome out;
  submit(out, g1, "pl\"ayer@example.com", "acc\xc3\xa9");
  rig.settle();
  auto requests = rig.requestsTo(Endpoint::Submit);
  ASSERT_EQ(requests.size(), 1u);
  // The package identifier is the device's at the time of asking, not the one the SDK reported.
  EXPECT_EQ(requests[0].plainBody,
            R"({"gameId":"tapmerge","packageName":")" + eng::native::platformDeviceInfo().applicationIdentifier() +
                R"(","system":"android","deviceId":"device-0",)"
            R"("idfa":"idfa-0","cashInfo":{"amount":7.3,"paypalAccount":"acc\u00e9","email":"pl\"ayer@example.com",)"
            R"("itemName":"g1","itemValue":5,"itemCurrency":"PayPal"},"achievement":{"RDM_open_times":"1",)"
            R"("RDM_active_day":"1","RDM_last_date":"2026-01-01","RDM_cash_amount_PayPal":"7.3"}})");
  EXPECT_EQ(out.calls, std::vector<std::string>{"ok:RDM00000001:1767261600"});
  // Compared with a tolerance because 7.3f - 5.0f is not exactly the float 2.3f.
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), 2.3f);
  // Each id is stored with a comma in front of it, so the first one also begins with a comma.
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), ",RDM00000001");
}

// A refusal by the server gives -1, an HTTP error its status, an unreadable reply -2 and a lost
// connection 0. None of them may touch the balance, which is why one client can go through all the
// cases in turn.
TEST_F(CashOutTest, EveryFailureReachesTheFailCallbackAndLeavesTheBalance) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string expected;
  };
  const Case cases[] = {
      {"refused", ScriptedReply{.refusal = "too soon"}, "fail:-1:review is not pass right now.too soon"},
      {"HTTP 500", ScriptedReply{.status = 500}, "fail:500:HTTP 500"},
      {"garbage", ScriptedReply{.fault = ReplyFault::Garbage}, "fail:-2:aes decryptor error"},
      {"wrong key", ScriptedReply{.fault = ReplyFault::WrongKey}, "fail:-2:aes decryptor error"},
      {"not a reply", ScriptedReply{.body = "[1,2]"}, "fail:-2:the redeem reply does not read"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.server->script(Endpoint::Submit, c.reply);
    Outcome out;
    submit(out, g1);
    rig.settle();
    EXPECT_EQ(out.calls, std::vector<std::string>{c.expected});
    // Exact equality is right here: nothing may have been subtracted, not even for a moment and
    // then put back with a rounding error.
    EXPECT_EQ(RdmApi::GetCash("PayPal"), 7.3f);
  }
  // The transport tries a dropped kept-alive connection once more on a fresh one: drop both.
  rig.server->script(Endpoint::Submit, ScriptedReply{.fault = ReplyFault::Drop}, 2);
  Outcome dropped;
  submit(dropped, g1);
  rig.settle();
  ASSERT_EQ(dropped.calls.size(), 1u);
  // Only the code is fixed; searching from position 0 at the latest makes this a test of the
  // beginning of the text.
  EXPECT_EQ(dropped.calls[0].rfind("fail:0:", 0), 0u) << dropped.calls[0];
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), "");
}

TEST_F(CashOutTest, ASecondSubmitWhileOneRunsIsRefusedSoOnePressNeverDebitsTwice) {
  // The server keeps the reply back, which holds the first request open for as long as the test
  // needs.
  rig.server->script(Endpoint::Submit, ScriptedReply{.hold = true});
  Outcome first, second;
  submit(first, g1);
  rig.engine->frame();  // the request leaves
  // Ensures that the request has reached the server before the second one is tried; otherwise the
  // outcome would depend on the network's timing.
  ASSERT_TRUE(rig.server->waitForHeld(1, std::chrono::seconds(5)));
  submit(second, g1);
  // Checked before another frame runs, so the refusal has to come from within the call itself.
  EXPECT_EQ(second.calls, std::vector<std::string>{"fail:" + std::to_string(game::kRdmBusy) + ":a redeem request is already on its way"});
  rig.server->releaseHeld();
  rig.settle();
  EXPECT_EQ(first.calls.size(), 1u);
  EXPECT_EQ(first.calls[0].rfind("ok:", 0), 0u);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), 2.3f);
  EXPECT_EQ(rig.requestsTo(Endpoint::Submit).size(), 1u);
  // Once it has answered, the next cash-out may go.
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 5.0f);
  Outcome third;
  submit(third, g1);
  rig.settle();
  ASSERT_EQ(third.calls.size(), 1u);
  EXPECT_EQ(third.calls[0].rfind("ok:", 0), 0u) << third.calls[0];
}

// The balance is checked before sending, but it can fall while the request is under way. The
// acceptance still stands.
TEST_F(CashOutTest, AnAcceptedReplyIsRecordedEvenWhenTheBalanceFellMeanwhile) {
  rig.server->script(Endpoint::Submit, ScriptedReply{.hold = true});
  Outcome out;
  submit(out, g1);
  rig.engine->frame();
  ASSERT_TRUE(rig.server->waitForHeld(1, std::chrono::seconds(5)));
  ASSERT_TRUE(RdmApi::SubCash("PayPal", 7.0f));  // spent meanwhile: 0.3 left of the 5 the server pays
  rig.server->releaseHeld();
  rig.settle();
  // The server has paid: the player is told so, the balance stops at zero and the id is kept.
  EXPECT_EQ(out.calls, std::vector<std::string>{"ok:RDM00000001:1767261600"});
  // 0.3 less 5 would be -4.7; the balance is held at zero instead.
  EXPECT_EQ(RdmApi::GetCash("PayPal"), 0.0f);
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), ",RDM00000001");
  // ...and on disk, not only in memory.
  eng::io::Preferences onDisk(rig.folder() + "/" + game::RdmNS::RdmSdkDef{}.preferencesFile);
  EXPECT_EQ(onDisk.getString("RDM_review_ids"), ",RDM00000001");
  // The fallback of -1 tells a stored zero from a missing entry.
  EXPECT_EQ(onDisk.getFloat("RDM_cash_amount_PayPal", -1.0f), 0.0f);
}

// An incomplete acceptance still counts as one: an absent id is passed on as an empty text, and a
// time that is absent or does not fit is replaced by the device's. 99999999999 is far above
// 2147483647, the largest value of the 32-bit time in the callback.
TEST_F(CashOutTest, AnAcceptanceMissingItsIdOrTimeIsStillRecorded) {
  struct Case {
    const char* name;
    std::string body;
    std::string id;
    bool serverTime;  // else the device's
  };
  const Case cases[] = {
      {"no data", R"({"isSuccess":true})", "", false},
      {"no id", R"({"isSuccess":true,"data":{"timestamp":1767261600}})", "", true},
      {"time out of range", R"({"isSuccess":true,"data":{"reviewId":"R-7","timestamp":99999999999}})", "R-7", false},
  };
  float balance = RdmApi::GetCash("PayPal");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Adds the price of one item per case, so each debit of 5 returns the balance to where it was
    // and the item stays covered.
    RdmApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 5.0f);
    balance += 5.0f;
    rig.server->script(Endpoint::Submit, ScriptedReply{.body = c.body});
    Outcome out;
    submit(out, g1);
    rig.settle();
    // The device clock counts milliseconds, while the callback is given seconds.
    const std::int64_t deviceNow = rig.clock->unixMilliseconds() / 1000;
    const std::string time = std::to_string(c.serverTime ? 1767261600 : deviceNow);
    EXPECT_EQ(out.calls, std::vector<std::string>{"ok:" + c.id + ":" + time}) << "the server has paid: success";
    balance -= 5.0f;
    // The repeated additions and subtractions may leave small rounding errors, hence the margin.
    EXPECT_NEAR(RdmApi::GetCash("PayPal"), balance, 1e-5);
  }
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), ",R-7") << "only ids that came are kept";
}

TEST_F(CashOutTest, ABalanceBelowTheItemIsRefusedBeforeAnythingIsSent) {
  ASSERT_TRUE(RdmApi::SubCash("PayPal", 2.31f));  // 4.99 left, the item is 5
  Outcome out;
  submit(out, g1);
  EXPECT_EQ(out.calls, std::vector<std::string>{"fail:" + std::to_string(game::kRdmBalanceTooLow) +
                                                ":the balance does not cover the item"})
      << "answered at once, without a round trip";
  // Gives a request that was sent by mistake the time to reach the server before the count is
  // taken.
  rig.settle();
  EXPECT_TRUE(rig.requestsTo(Endpoint::Submit).empty());
  EXPECT_NEAR(RdmApi::GetCash("PayPal"), 4.99f, 1e-6);
  EXPECT_EQ(RdmStore::GetString("review_ids", ""), "");
  // The refusal holds no request open: once the balance covers the item, it goes.
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 0.01f);
  Outcome covered;
  submit(covered, g1);
  rig.settle();
  ASSERT_EQ(covered.calls.size(), 1u);
  EXPECT_EQ(covered.calls[0].rfind("ok:", 0), 0u) << covered.calls[0];
  EXPECT_EQ(rig.requestsTo(Endpoint::Submit).size(), 1u);
}

TEST(RdmCashOutClosed, ACashOutBeforeTheClientOpensAnswersAtOnceAndSendsNothing) {
  ClientRig rig;
  rig.create();
  Outcome out;
  // The item is written out by hand because the catalogue gives none until the client is open, as
  // the checks below show.
  submit(out, RdmItem{"PayPal", "g1", 5.0f, {}});
  EXPECT_EQ(out.calls, std::vector<std::string>{"fail:" + std::to_string(game::kRdmNotOpen) + ":rdmsdk is not open"});
  rig.settle();
  EXPECT_TRUE(rig.requestsTo(Endpoint::Submit).empty());
  EXPECT_FALSE(RdmApi::GetAllCurrency());
  EXPECT_FALSE(RdmApi::GetRdmItemByIndex("PayPal", 0));
  EXPECT_EQ(RdmApi::ShowCollectWithEvent("PayPal", "LevelPP").reason, "rdmsdk is not init");
}

// Milliseconds are cut down to whole seconds, not rounded: 2999 gives 2. A timestamp in quotes is
// not taken for a number and fails with -2, like an unreadable reply.
TEST(RdmTime, TheTimeReplyIsReadAsMillisecondsOrFails) {
  struct Case {
    ScriptedReply reply;
    std::string expected;
  };
  const Case cases[] = {
      {ScriptedReply{.body = R"({"timestamp":2999})"}, "ok:2"},
      {ScriptedReply{.body = R"({"timestamp":1767261600000} )"}, "ok:1767261600"},
      {ScriptedReply{.body = R"({"timestamp":"2999"})"}, "fail:-2"},
      {ScriptedReply{.fault = ReplyFault::Garbage}, "fail:-2"},
      {ScriptedReply{.status = 500}, "fail:500"},
  };
  for (auto& c : cases) {
    // Each case has its own client, created but not opened: the time can be asked for before that.
    ClientRig rig;
    rig.create();
    rig.server->script(Endpoint::Timestamp, c.reply);
    std::vector<std::string> got;
    RdmApi::GetTimestampFromNetwork(
        *rig.sdk, [&](std::int32_t s) { got.push_back("ok:" + std::to_string(s)); },
        [&](std::int64_t code, const std::string&) { got.push_back("fail:" + std::to_string(code)); });
    rig.step();
    EXPECT_EQ(got, std::vector<std::string>{c.expected});
  }
}

TEST(RdmCatalogue, ItemsAreReadByIndexWhileOpen) {
  ClientRig rig;
  rig.create();
  rig.init();
  auto items = RdmApi::GetAllItems("PayPal");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 4u);
  EXPECT_EQ((*items)[3].name, "g4");
  EXPECT_TRUE(RdmApi::GetRdmItemByIndex("PayPal", 3));
  EXPECT_FALSE(RdmApi::GetRdmItemByIndex("PayPal", 4)) << "an index equal to the count gives nothing";
  // An unknown currency gives no list at all, not an empty one.
  EXPECT_FALSE(RdmApi::GetAllItems("Gold"));
  EXPECT_EQ(RdmApi::GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon", "Diamond"}));
}

}  // namespace
