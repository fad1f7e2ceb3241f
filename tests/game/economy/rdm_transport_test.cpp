#include "game/economy/rdm/rdm_transport.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using game::RdmTransport;

// What leaves the device for each kind of request: a curl time-out cannot be waited for in a test,
// so the requests are read as they are handed to the engine's web client.
TEST(RdmTransport, TheTimeRequestIsAPlainGetOfFiveSeconds) {
  const eng::HttpRequest get = RdmTransport::GetRequest("http://127.0.0.1:9/timestamp");
  EXPECT_EQ(get.method, eng::HttpMethod::Get);
  EXPECT_EQ(get.url, "http://127.0.0.1:9/timestamp");
  EXPECT_EQ(get.timeout, std::chrono::seconds(5));
  EXPECT_TRUE(get.headers.empty());
  EXPECT_TRUE(get.body.empty());
}

TEST(RdmTransport, EncipheredBodiesArePostedAsPlainTextWithFifteenSeconds) {
  const eng::HttpRequest post = RdmTransport::PostRequest("http://127.0.0.1:9/submitV2_1", "NK8zbJ8DGzVWc4xj5h6i9g==");
  EXPECT_EQ(post.method, eng::HttpMethod::Post);
  EXPECT_EQ(post.url, "http://127.0.0.1:9/submitV2_1");
  EXPECT_EQ(post.timeout, std::chrono::seconds(15));
  EXPECT_EQ(post.headers, (std::vector<eng::HttpHeader>{{"Content-Type", "text/plain"}}));
  EXPECT_EQ(post.body, "NK8zbJ8DGzVWc4xj5h6i9g==");
}

}  // namespace
