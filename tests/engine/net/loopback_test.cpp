#include "engine/net/loopback.hpp"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
  const char* url;
  bool loopback;
  const char* host;  // as parsed; nullptr when the URL has none
};

TEST(LoopbackGuard, JudgesAUrlByTheHostItsParserFinds) {
  const UrlCase cases[] = {
      {"http://127.0.0.1:18620", true, "127.0.0.1"},
      {"http://127.0.0.1", true, "127.0.0.1"},
      {"https://127.0.0.1:443/path?q=1#f", true, "127.0.0.1"},
      {"http://127.8.9.10:5000/", true, "127.8.9.10"},
      {"http://localhost:9", true, "localhost"},
      {"http://LocalHost/", true, "LocalHost"},
      {"http://[::1]:18620/timestamp", true, "::1"},
      {"http://[::ffff:127.0.0.1]:80", true, "::ffff:127.0.0.1"},
      {"http://user:secret@127.0.0.1:9/", true, "127.0.0.1"},
      {"http://example.invalid@127.0.0.1/", true, "127.0.0.1"},
      {"http://127.1:9", true, "127.0.0.1"},       // the numeric short form, as the requests read it
      {"http://2130706433/", true, "127.0.0.1"},   // the same address as one number
      {"127.0.0.1:18620", true, "127.0.0.1"},      // no scheme: read as http
      // Texts that start like loopback but name another host.
      {"http://127.0.0.1.example.invalid", false, "127.0.0.1.example.invalid"},
      {"http://127.0.0.1:9@example.invalid/", false, "example.invalid"},
      {"http://127.0.0.1@example.invalid:80", false, "example.invalid"},
      {"http://localhost.example.invalid/", false, "localhost.example.invalid"},
      {"http://localhost@example.invalid/", false, "example.invalid"},
      {"http://[::1]@example.invalid/", false, "example.invalid"},
      {"http://127.0.0.1%2eexample.invalid/", false, "127.0.0.1.example.invalid"},
      {"http://example.invalid/127.0.0.1", false, "example.invalid"},
      {"http://example.invalid?http://127.0.0.1", false, "example.invalid"},
      {"https://redeem.example.com:443", false, "redeem.example.com"},
      {"http://10.0.0.1:80", false, "10.0.0.1"},
      {"http://128.0.0.1/", false, "128.0.0.1"},
      {"http://[::2]/", false, "::2"},
      // Not a web address the requests could use.
      {"ftp://127.0.0.1/", false, "127.0.0.1"},
      {"file:///etc/passwd", false, nullptr},
      {"http://", false, nullptr},
      {"", false, nullptr},
      {"http://127.0.0.1:99999/", false, nullptr},
      {"http://exa mple.invalid/", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(eng::isLoopbackUrl(c.url), c.loopback);
    const auto host = eng::urlHost(c.url);
    if (c.host) {
      ASSERT_TRUE(host.has_value());
      EXPECT_EQ(*host, c.host);
    } else {
      EXPECT_FALSE(host.has_value()) << *host;
    }
  }
}

TEST(LoopbackGuard, HostsAreLoopbackOnlyAsNumbersOrLocalhost) {
  for (const char* h : {"127.0.0.1", "127.255.0.9", "localhost", "LOCALHOST", "::1", "[::1]", "::ffff:127.0.0.2"})
    EXPECT_TRUE(eng::isLoopbackHost(h)) << h;
  for (const char* h : {"127.0.0.1.example.invalid", "127.example.invalid", "127.", "127.1", "localhost.", "0.pool.ntp.org",
                        "10.0.0.1", "128.0.0.1", "::2", "[::1", "", "127.0.0.1:9", "127.0.0.1 "})
    EXPECT_FALSE(eng::isLoopbackHost(h)) << h;
}

TEST(LoopbackGuard, AZeroByteInsideTheTextIsRefused) {
  const std::string url("http://127.0.0.1\0.example.invalid/", 35);
  EXPECT_FALSE(eng::isLoopbackUrl(url));
  EXPECT_FALSE(eng::urlHost(url).has_value());
}

}  // namespace
