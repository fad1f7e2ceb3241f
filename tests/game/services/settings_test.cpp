#include <gtest/gtest.h>

#include "game/services/settings/settings.hpp"

using game::Settings;

TEST(Settings, HeadlessRunsKeepEveryHostOnLoopback) {
  Settings::clear();
  ASSERT_TRUE(Settings::merge(R"({"redeemServerBaseUrl": "https://redeem.example.com:443",
                                  "timeServerBaseUrl": "http://127.0.0.1:5000",
                                  "sntpHosts": ["0.pool.ntp.org", "127.0.0.1"],
                                  "redeemBodyKey": "Dev0Key1Local234"})"));
  Settings::keepOnLoopback();
  EXPECT_EQ(Settings::string("redeemServerBaseUrl", ""), "http://127.0.0.1:18620");
  EXPECT_EQ(Settings::string("timeServerBaseUrl", ""), "http://127.0.0.1:5000") << "already local: kept";
  EXPECT_EQ(Settings::strings("sntpHosts"), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(Settings::string("redeemBodyKey", ""), "Dev0Key1Local234");
  Settings::clear();
}

TEST(Settings, DamagedTextIsRefusedAndLosesNothing) {
  Settings::clear();
  ASSERT_TRUE(Settings::merge(R"({"sntpPort": 123})"));
  EXPECT_FALSE(Settings::merge("{not json"));
  EXPECT_FALSE(Settings::merge("[1, 2]"));
  EXPECT_EQ(Settings::integer("sntpPort"), 123);
  Settings::clear();
}

TEST(Settings, LoopbackHosts) {
  for (const char* h : {"127.0.0.1", "127.1.2.3", "localhost", "::1", "[::1]"}) EXPECT_TRUE(Settings::isLoopbackHost(h)) << h;
  for (const char* h : {"0.pool.ntp.org", "10.0.0.1", "192.168.1.1", "128.0.0.1", ""}) EXPECT_FALSE(Settings::isLoopbackHost(h)) << h;
}
