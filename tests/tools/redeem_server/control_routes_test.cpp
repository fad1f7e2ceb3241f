/*
 * Drives a running server through its HTTP control routes and checks the effect both on the server
 * object and on the replies a game client gets. Commands go out as plain JSON through one client
 * while the enciphered protocol uses another. The routes exist only when the definition asks for
 * them, which the last test checks from the other side.
 */
#include "tools/redeem_server/redeem_server.hpp"

#include "redeem_test_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <future>
#include <string>

namespace redeem {
namespace {

using namespace std::chrono_literals;
using testing::TestClient;

const std::string kTimePath(endpointPath(Endpoint::Timestamp));
const std::string kConfigPath(endpointPath(Endpoint::Config));

ServerDefinition withControl() {
  ServerDefinition def = testing::testDefinition();
  def.controlRoutes = true;
  return def;
}

// The order of the members matters: start() needs the server, and both clients need the port it
// returns. They are destroyed in reverse, so the clients are gone before the server.
class ControlRoutesTest : public ::testing::Test {
protected:
  RedeemServer server{withControl()};
  int port = server.start();
  TestClient client{port};
  httplib::Client control{"127.0.0.1", port};

  // Returns -1 when no reply came at all, a value no HTTP status can equal, so a lost connection
  // fails the comparison instead of dereferencing an empty result.
  int post(const std::string& path, const std::string& body) {
    const auto r = control.Post(path.c_str(), body, "application/json");
    return r ? r->status : -1;
  }
};

TEST_F(ControlRoutesTest, ScriptsRepliesLikeTheInProcessControl) {
  // The scripted body is JSON inside a JSON string, hence the escaped quotes. With times set to 2
  // the first two requests get 2999 and the third falls back to the fixed clock.
  ASSERT_EQ(post("/control/script", R"({"endpoint":"timestamp","body":"{\"timestamp\":2999}","times":2})"), 200);
  ASSERT_EQ(post("/control/script", R"({"endpoint":"config","fault":"drop"})"), 200);
  EXPECT_EQ(server.pendingScripts(Endpoint::Timestamp), 2u);
  EXPECT_EQ(client.get(kTimePath).body, R"({"timestamp":2999})");
  EXPECT_EQ(client.get(kTimePath).body, R"({"timestamp":2999})");
  EXPECT_EQ(client.get(kTimePath).body, R"({"timestamp":1700000000123})");
  EXPECT_FALSE(client.post(kConfigPath, testing::configurationRequest()).connected);

  ASSERT_EQ(post("/control/script", R"({"endpoint":"submit","status":500,"times":3})"), 200);
  ASSERT_EQ(post("/control/clear", ""), 200);
  EXPECT_EQ(server.pendingScripts(Endpoint::Submit), 0u);
}

TEST_F(ControlRoutesTest, RefusesScriptsItCannotFollow) {
  // Covers text that is not JSON, JSON that is no object, unknown names, and numbers of the wrong
  // type or range. A refused script must also leave nothing queued, which the loop over the
  // endpoints confirms.
  const std::string bad[] = {
      "not json",
      "[]",
      R"({"endpoint":"shop"})",
      R"({"endpoint":"config","fault":"fire"})",
      R"({"endpoint":"config","status":42})",
      R"({"endpoint":"config","status":"500"})",
      R"({"endpoint":"config","delayMs":-1})",
      R"({"endpoint":"config","times":0})",
  };
  for (const std::string& body : bad) EXPECT_EQ(post("/control/script", body), 400) << body;
  for (Endpoint e : {Endpoint::Config, Endpoint::Submit, Endpoint::Timestamp}) EXPECT_EQ(server.pendingScripts(e), 0u);
}

TEST_F(ControlRoutesTest, ReplacesTheConfigurationAndReleasesHeldReplies) {
  ASSERT_EQ(post("/control/config", R"({"isSuccess":false})"), 200);
  ASSERT_EQ(post("/control/script", R"({"endpoint":"config","hold":true})"), 200);
  // The held reply blocks whoever asked, so the request runs on a second thread with its own
  // client. Waiting until the server holds it comes before the release, since a release sent too
  // early would find nothing to let go.
  auto answer = std::async(std::launch::async, [this] {
    TestClient own(port);
    return own.post(kConfigPath, testing::configurationRequest());
  });
  ASSERT_TRUE(server.waitForHeld(1, 10s));
  ASSERT_EQ(post("/control/release", ""), 200);
  EXPECT_EQ(answer.get().plainBody, R"({"isSuccess":false})");
}

TEST_F(ControlRoutesTest, ListsRequestsDecipheredAndAcceptedReviews) {
  client.post(std::string(endpointPath(Endpoint::Submit)), testing::cashOutRequest("PayPal", "g1", 5, 7.3));
  const auto requests = control.Get("/control/requests");
  ASSERT_TRUE(requests);
  const auto list = nlohmann::json::parse(requests->body);
  // Fetching the list was itself a request, but only the cash-out is in it.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["endpoint"], "submit");
  // plainBody is a string that contains JSON, so it has to be parsed a second time to reach the
  // item name.
  EXPECT_EQ(nlohmann::json::parse(list[0]["plainBody"].get<std::string>())["cashInfo"]["itemName"], "g1");

  const auto reviews = control.Get("/control/reviews");
  ASSERT_TRUE(reviews);
  const auto accepted = nlohmann::json::parse(reviews->body);
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0]["reviewId"], "RDM00000001");
  EXPECT_EQ(accepted[0]["currency"], "PayPal");
}

// A server without the routes answers 404 like for an unknown path, and the script in the body
// must have no effect.
TEST(ControlRoutesOff, AreNotServedUnlessAskedFor) {
  RedeemServer server(testing::testDefinition());
  httplib::Client control("127.0.0.1", server.start());
  const auto r = control.Post("/control/script", R"({"endpoint":"config","fault":"drop"})", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(server.pendingScripts(Endpoint::Config), 0u);
}

}  // namespace
}  // namespace redeem
