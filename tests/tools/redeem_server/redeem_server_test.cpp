/*
 * Runs a real server on a loopback port and checks it from outside with TestClient and from inside
 * through its request log, reviews and pending scripts. A request is logged first; a queued script
 * for its endpoint may then replace, delay, hold or drop the reply, and otherwise the normal
 * answer follows. Cash-outs are recorded only when the normal path judges them, so the review
 * count shows which path a request took. Requests that must wait for a release run on a second
 * thread.
 */
#include "tools/redeem_server/redeem_server.hpp"

#include "redeem_test_client.hpp"
#include "tools/redeem_server/base64.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>
#include <stdexcept>
#include <string>

namespace redeem {
namespace {

using namespace std::chrono_literals;
using testing::Answer;
using testing::cashOutRequest;
using testing::configurationRequest;
using testing::kTestKey;
using testing::TestClient;
using Json = nlohmann::ordered_json;

// Generous bounds for work on the server's threads; reached only when something hangs.
constexpr auto kLimit = 10s;

const std::string kConfigPath(endpointPath(Endpoint::Config));
const std::string kSubmitPath(endpointPath(Endpoint::Submit));
const std::string kTimePath(endpointPath(Endpoint::Timestamp));

// Each test gets a fresh server, so logs, scripts and review numbers start from nothing. The
// members depend on their order: the server must be started before the client can be given its
// port.
class RedeemServerTest : public ::testing::Test {
protected:
  RedeemServer server{testing::testDefinition()};
  int port = server.start();
  TestClient client{port};

  // Sends a request the endpoint answers normally: a complete identification, or a cash-out of 5
  // from a balance of 7.3, which is accepted. A test that sees anything else is therefore looking
  // at a script or at a changed configuration.
  Answer ask(Endpoint endpoint) {
    switch (endpoint) {
      case Endpoint::Config: return client.post(kConfigPath, configurationRequest());
      case Endpoint::Submit: return client.post(kSubmitPath, cashOutRequest("PayPal", "g1", 5, 7.3));
      case Endpoint::Timestamp: return client.get(kTimePath);
    }
    return {};
  }
};

TEST_F(RedeemServerTest, ServesTheRewardConfigurationEnciphered) {
  const Answer a = ask(Endpoint::Config);
  ASSERT_TRUE(a.connected);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.plainBody, RewardConfig::load(shippedRewardConfigPath()).replyText());

  const auto log = server.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].endpoint, Endpoint::Config);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].path, kConfigPath);
  EXPECT_EQ(log[0].contentType, "text/plain");
  // The same text under the same key gives the same cipher text, so the logged body can be
  // compared with a fresh encipherment instead of being deciphered first.
  EXPECT_EQ(log[0].body, BodyCipher(kTestKey).encipher(configurationRequest().dump()));
  EXPECT_EQ(log[0].plainBody, configurationRequest().dump());
}

TEST_F(RedeemServerTest, ClosedConfigurationsGoOutAsTheKnownCipherText) {
  // The same wire text as in the cipher's own test. Comparing the raw body shows that the ways of
  // closing the configuration cannot be told apart by the client.
  const std::string closed = "S8yCNzyNfmDllT97HCSVxQJiqgYmwl6ICOkzUkdCpRc=";  // {"isSuccess":false}
  ScriptedReply refusal;
  // Setting an empty text is still a refusal and differs from leaving the member alone, which
  // would give the normal reply.
  refusal.refusal = "";
  ScriptedReply body;
  body.body = R"({"isSuccess":false})";
  server.script(Endpoint::Config, refusal);
  server.script(Endpoint::Config, body);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ask(Endpoint::Config).body, closed) << i;
  // A body that deciphers but does not identify the game is refused the same way.
  EXPECT_EQ(client.post(kConfigPath, Json{{"gameId", "tapmerge"}}).body, closed);
  // The std::string chooses the overload that enciphers the text as it stands. The literal alone
  // could just as well convert to a JSON value.
  EXPECT_EQ(client.post(kConfigPath, std::string("not json")).body, closed);
}

// The three bodies are empty, not Base64, and enciphered under another key. The two enciphered
// endpoints answer 400 in plain text, and the log keeps the request with plainBody unset. This
// differs from a body that deciphers but makes no sense, which gets an enciphered refusal.
TEST_F(RedeemServerTest, BodiesThatDoNotDecipherAreBadRequests) {
  const std::string bodies[] = {"", "plain text", BodyCipher("FEDCBA9876543210").encipher(configurationRequest().dump())};
  for (const std::string& path : {kConfigPath, kSubmitPath}) {
    for (const std::string& body : bodies) {
      SCOPED_TRACE(path + " " + body);
      const Answer a = client.postRaw(path, body);
      EXPECT_EQ(a.status, 400);
      EXPECT_FALSE(a.plainBody.has_value());
      EXPECT_FALSE(server.requests().back().plainBody.has_value());
    }
  }
  EXPECT_TRUE(server.reviews().empty());
}

TEST_F(RedeemServerTest, AcceptsACoveredCashOutAndRecordsIt) {
  const Answer a = client.post(kSubmitPath, cashOutRequest("PayPal", "g1", 5, 7.3, "ann@example.com"));
  ASSERT_TRUE(a.plainBody.has_value());
  // The review carries seconds while the server's clock counts milliseconds: 1700000000123 becomes
  // 1700000000. The id ends in 1 because this is the first review of a fresh server.
  EXPECT_EQ(*a.plainBody, R"({"isSuccess":true,"data":{"reviewId":"RDM00000001","timestamp":1700000000}})");
  const auto reviews = server.reviews();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].reviewId, "RDM00000001");
  EXPECT_EQ(reviews[0].amount, 7.3);
  EXPECT_EQ(reviews[0].itemValue, 5);
  EXPECT_EQ(reviews[0].email, "ann@example.com");
  EXPECT_EQ(server.requests().at(0).plainBody, cashOutRequest("PayPal", "g1", 5, 7.3, "ann@example.com").dump());
}

TEST_F(RedeemServerTest, RefusesACashOutFromAnEmptyAccount) {
  const Answer a = client.post(kSubmitPath, cashOutRequest("Amazon", "g1", 10, 0));
  // A refusal is an ordinary reply: the status stays 200 and the client has to read isSuccess.
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.plainBody, R"({"isSuccess":false,"msg":"the account is empty"})");
  EXPECT_TRUE(server.reviews().empty());
}

TEST_F(RedeemServerTest, TellsTheTimeInMillisecondsUnenciphered) {
  const Answer a = client.get(kTimePath);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, R"({"timestamp":1700000000123})");
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

// Runs seven kinds of script against three endpoints. In each round the script is queued, one
// request uses it up, and a second request must get the normal answer, which shows that nothing
// lingers. The state of the server carries over from round to round, so the expected review count
// is kept outside the loops.
TEST_F(RedeemServerTest, ScriptedRepliesStandInForTheNormalOneOnce) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    // Checks the scripted answer; the normal reply must follow it.
    std::function<void(Endpoint, const Answer&)> check;
  };
  auto withStatus = [](int s) { ScriptedReply r; r.status = s; return r; };
  auto withFault = [](ReplyFault f) { ScriptedReply r; r.fault = f; return r; };
  auto withBody = [](std::string b) { ScriptedReply r; r.body = std::move(b); return r; };
  auto withRefusal = [](std::string m) { ScriptedReply r; r.refusal = std::move(m); return r; };
  auto withDelay = [] { ScriptedReply r; r.delay = 1ms; return r; };
  const Case cases[] = {
      {"status", withStatus(503),
       [](Endpoint, const Answer& a) {
         EXPECT_EQ(a.status, 503);
         EXPECT_FALSE(a.plainBody.has_value());
       }},
      {"garbage", withFault(ReplyFault::Garbage),
       [](Endpoint e, const Answer& a) {
         EXPECT_EQ(a.status, 200);
         EXPECT_FALSE(a.plainBody.has_value());
         // Time replies are not enciphered, so a missing plainBody proves nothing here. The raw
         // body must fail to parse instead; passing false makes the parser return a discarded
         // value and not throw.
         if (e == Endpoint::Timestamp) {
           EXPECT_TRUE(nlohmann::json::parse(a.body, nullptr, false).is_discarded());
         }
       }},
      {"wrong key", withFault(ReplyFault::WrongKey),
       [](Endpoint, const Answer& a) {
         EXPECT_EQ(a.status, 200);
         const auto cipherText = decodeBase64(a.body);
         ASSERT_TRUE(cipherText.has_value()) << "still Base64 of a cipher text";
         // The body must look like proper cipher text, decodable and made of whole 16-byte blocks,
         // so that the client fails at deciphering and not earlier.
         EXPECT_EQ(cipherText->size() % 16, 0u);
         EXPECT_FALSE(a.plainBody.has_value());
       }},
      {"drop", withFault(ReplyFault::Drop), [](Endpoint, const Answer& a) { EXPECT_FALSE(a.connected); }},
      {"body", withBody(R"({"timestamp":2999})"),
       [](Endpoint e, const Answer& a) {
         // The time endpoint sends a scripted body as it is, while the others encipher it. The
         // comparison picks the raw or the deciphered text to match.
         EXPECT_EQ(e == Endpoint::Timestamp ? std::optional<std::string>(a.body) : a.plainBody, R"({"timestamp":2999})");
       }},
      {"refusal", withRefusal("daily limit reached"),
       [](Endpoint e, const Answer& a) {
         // The time endpoint has no refusal and answers as usual.
         const std::string expected[] = {R"({"isSuccess":false})", R"({"isSuccess":false,"msg":"daily limit reached"})",
                                         R"({"timestamp":1700000000123})"};
         // The endpoint's numeric value is the index, so the expected texts must stay in the order
         // of the enumeration: Config, Submit, Timestamp. The configuration reply leaves out the
         // message, and the cash-out reply carries it.
         EXPECT_EQ(e == Endpoint::Timestamp ? a.body : a.plainBody.value_or(""), expected[static_cast<int>(e)]);
       }},
      {"delay", withDelay(), [](Endpoint, const Answer& a) { EXPECT_EQ(a.status, 200); }},
  };
  // Each case adds one review through the normal request that follows, and the delayed script adds
  // one more, so seven cases end with eight reviews.
  std::size_t expectedReviews = 0;
  for (const Case& c : cases) {
    for (Endpoint e : {Endpoint::Config, Endpoint::Submit, Endpoint::Timestamp}) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::string(endpointName(e)));
      server.script(e, c.reply);
      const Answer scripted = ask(e);
      c.check(e, scripted);
      // Only a normal or merely delayed reply acts on a cash-out.
      if (e == Endpoint::Submit && std::string(c.name) == "delay") ++expectedReviews;
      // Checked before the normal request is sent, so a review wrongly made under a script cannot
      // hide behind the one expected next.
      EXPECT_EQ(server.reviews().size(), expectedReviews);

      // One request must have used up the script, even when its connection was dropped.
      EXPECT_EQ(server.pendingScripts(e), 0u);
      const Answer normal = ask(e);
      EXPECT_EQ(normal.status, 200);
      if (e == Endpoint::Submit) ++expectedReviews;
      EXPECT_TRUE(e == Endpoint::Timestamp ? normal.body == R"({"timestamp":1700000000123})"
                                           : normal.plainBody.has_value());
    }
  }
  // Two requests for each of three endpoints in seven cases make 42. Dropped requests count as
  // well, since the log is written whether or not a reply goes out.
  EXPECT_EQ(server.requests().size(), 2 * 3 * std::size(cases));
}

// Scripts queue up per endpoint. Two drops and then a refusal cover the first three requests in
// that order, and the fourth is answered normally.
TEST_F(RedeemServerTest, ARepeatedScriptCoversSeveralRequestsInOrder) {
  ScriptedReply drop;
  drop.fault = ReplyFault::Drop;
  ScriptedReply refusal;
  refusal.refusal = "later";
  server.script(Endpoint::Config, drop, 2);
  server.script(Endpoint::Config, refusal);
  EXPECT_FALSE(ask(Endpoint::Config).connected);
  EXPECT_FALSE(ask(Endpoint::Config).connected);
  EXPECT_EQ(ask(Endpoint::Config).plainBody, R"({"isSuccess":false})");
  EXPECT_EQ(ask(Endpoint::Config).plainBody, RewardConfig::load(shippedRewardConfigPath()).replyText());

  // Clearing must discard all three repeats at once; if one survived, the request below would be
  // dropped.
  server.script(Endpoint::Timestamp, drop, 3);
  server.clearScripts();
  EXPECT_EQ(server.pendingScripts(Endpoint::Timestamp), 0u);
  EXPECT_TRUE(ask(Endpoint::Timestamp).connected);
}

TEST_F(RedeemServerTest, AHeldReplyGoesOutOnRelease) {
  ScriptedReply hold;
  hold.hold = true;
  server.script(Endpoint::Submit, hold);
  // The calling thread stays blocked until the release, so it needs its own client; the fixture's
  // client is in use on the test's thread at the same time.
  auto answer = std::async(std::launch::async, [this] {
    TestClient own(port);
    return own.post(kSubmitPath, cashOutRequest("PayPal", "g1", 5, 7.3));
  });
  // Nothing may be checked before the server reports the held request. Without this wait the time
  // request could reach the log first and the look at entry 0 would be a matter of luck.
  ASSERT_TRUE(server.waitForHeld(1, kLimit));
  // Other requests are answered meanwhile, and the held one is already in the log.
  EXPECT_EQ(ask(Endpoint::Timestamp).status, 200);
  EXPECT_EQ(server.requests().at(0).endpoint, Endpoint::Submit);
  // A held cash-out has not been judged yet. Its review appears only after the release.
  EXPECT_TRUE(server.reviews().empty());

  server.releaseHeld();
  // get() waits for the other thread, so the review count below is read after the reply has
  // arrived.
  const Answer a = answer.get();
  EXPECT_EQ(a.status, 200);
  ASSERT_TRUE(a.plainBody.has_value());
  EXPECT_EQ(nlohmann::json::parse(*a.plainBody)["isSuccess"], true);
  EXPECT_EQ(server.reviews().size(), 1u);
}

TEST_F(RedeemServerTest, StoppingDropsHeldReplies) {
  ScriptedReply hold;
  hold.hold = true;
  server.script(Endpoint::Config, hold);
  auto answer = std::async(std::launch::async, [this] {
    TestClient own(port);
    return own.post(kConfigPath, configurationRequest());
  });
  ASSERT_TRUE(server.waitForHeld(1, kLimit));
  // Stopping must free the waiting request without answering it. The client sees a lost connection
  // and not a late reply.
  server.stop();
  EXPECT_FALSE(answer.get().connected);
  server.stop();  // a second stop is harmless
  EXPECT_FALSE(ask(Endpoint::Timestamp).connected);
  // A stopped server cannot be started again; a new object is needed.
  EXPECT_THROW(server.start(), std::logic_error);
}

TEST_F(RedeemServerTest, AReplacementConfigurationIsServedAsItIs) {
  const std::string unreadable = R"({"isSuccess":true,"data":{}})";
  // The text is valid JSON but has no currency list, so it cannot serve as a catalogue. It is
  // still sent out unchanged, which lets a client be tested against a broken configuration.
  server.replaceRewardConfig(unreadable);
  EXPECT_EQ(ask(Endpoint::Config).plainBody, unreadable);
  // The shipped catalogue still judges cash-outs.
  EXPECT_EQ(nlohmann::json::parse(*ask(Endpoint::Submit).plainBody)["isSuccess"], true);

  const std::string smaller = R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1",)"
                              R"("item_configs":[{"item_name":"g9","value":"1","item_conditions":[]}],"pop_rules":[],)"
                              R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.2"}]}}]}})";
  // A replacement that can be read changes both the reply and the catalogue. The usual request for
  // g1 is now unknown, while g9 at 1 is covered by a balance of 2.
  server.replaceRewardConfig(smaller);
  EXPECT_EQ(ask(Endpoint::Config).plainBody, smaller);
  EXPECT_EQ(ask(Endpoint::Submit).plainBody, R"({"isSuccess":false,"msg":"unknown item g1"})");
  EXPECT_EQ(nlohmann::json::parse(*client.post(kSubmitPath, cashOutRequest("PayPal", "g9", 1, 2)).plainBody)["isSuccess"],
            true);
}

// The two failures come at different moments: a port in use is found by start(), while a bad key
// already makes the constructor throw.
TEST(RedeemServerStart, RefusesAPortInUseAndAKeyThatCannotEncipher) {
  RedeemServer first(testing::testDefinition());
  const int port = first.start();
  ServerDefinition same = testing::testDefinition();
  // The port the first server really got is used, so the clash does not depend on a fixed number
  // being free.
  same.port = port;
  RedeemServer second(std::move(same));
  EXPECT_THROW(second.start(), std::runtime_error);
  EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(port));

  ServerDefinition badKey = testing::testDefinition();
  badKey.bodyKey = "too short";
  EXPECT_THROW(RedeemServer{std::move(badKey)}, std::invalid_argument);
}

// Stopping may overlap with a server thread that is still starting up. One run could miss a hang
// that depends on timing, so it is repeated 20 times.
TEST(RedeemServerStart, AStopRightAfterTheStartEnds) {
  for (int i = 0; i < 20; ++i) {
    RedeemServer server(testing::testDefinition());
    server.start();
    server.stop();
  }
}

TEST(RedeemServerLog, WritesOneLineARequestAndNeverTheKey) {
  std::vector<std::string> lines;
  std::mutex m;
  ServerDefinition def = testing::testDefinition();
  // The callback runs on the server's threads and holds references to the list and the mutex. Both
  // are declared before the server and so outlive it.
  def.log = [&](const std::string& line) {
    std::lock_guard lock(m);
    lines.push_back(line);
  };
  RedeemServer server(std::move(def));
  TestClient client(server.start());
  client.post(kConfigPath, configurationRequest());
  client.post(kSubmitPath, cashOutRequest("PayPal", "g2", 20, 7.3));
  client.get(kTimePath);
  // The lines are read below without the lock, so the server has to be stopped first. It also
  // makes sure that the line for the last request has been written.
  server.stop();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "POST /mulitConfigV2_1 -> 200 configuration");
  // The log tells a refusal apart by its reason, since the status is 200 as for an accepted
  // cash-out.
  EXPECT_EQ(lines[1], "POST /submitV2_1 -> 200 refused: not enough balance");
  EXPECT_EQ(lines[2], "GET /timestamp -> 200 time");
  for (const std::string& line : lines) EXPECT_EQ(line.find(kTestKey), std::string::npos);
}

}  // namespace
}  // namespace redeem
