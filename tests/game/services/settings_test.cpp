/*
 * Checks how settings are merged from text, loaded from an asset file plus an override, and forced
 * onto loopback for headless runs. Settings is one static store shared by the whole process, so
 * the tests that change it clear it before they end; a failed ASSERT skips that clear. Merging
 * layers new values over old ones, and text or files that cannot be used leave the earlier values
 * standing. Log lines are captured to check that a bad file is named without showing what it
 * holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/files.hpp"
#include "game/services/settings/settings.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

using game::Settings;

TEST(Settings, HeadlessRunsKeepEveryHostOnLoopback) {
  Settings::clear();
  ASSERT_TRUE(Settings::merge(R"({"redeemServerBaseUrl": "https://redeem.example.com:443",
                                  "timeServerBaseUrl": "http://127.0.0.1:5000",
                                  "sntpHosts": ["0.pool.ntp.org", "127.0.0.1"],
                                  "redeemBodyKey": "Dev0Key1Local234"})"));
  Settings::keepOnLoopback();
  // The whole address is replaced, port included: 443 does not carry over to the local one.
  EXPECT_EQ(Settings::string("redeemServerBaseUrl", ""), "http://127.0.0.1:18620");
  EXPECT_EQ(Settings::string("timeServerBaseUrl", ""), "http://127.0.0.1:5000") << "already local: kept";
  EXPECT_EQ(Settings::strings("sntpHosts"), std::vector<std::string>{"127.0.0.1"});
  // Values that are not hosts or addresses pass through untouched.
  EXPECT_EQ(Settings::string("redeemBodyKey", ""), "Dev0Key1Local234");
  Settings::clear();
}

TEST(Settings, DamagedTextIsRefusedAndLosesNothing) {
  Settings::clear();
  ASSERT_TRUE(Settings::merge(R"({"sntpPort": 123})"));
  // Two kinds of bad input: text that does not parse, and valid JSON whose top level is an array
  // instead of an object.
  EXPECT_FALSE(Settings::merge("{not json"));
  EXPECT_FALSE(Settings::merge("[1, 2]"));
  EXPECT_EQ(Settings::integer("sntpPort"), 123);
  Settings::clear();
}

TEST(Settings, ADamagedFileIsNamedWithWhereAndWhatButNoneOfItsText) {
  test_support::TempFolder dir;
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // load reads them.
  std::ofstream(dir / "settings.json") << R"({"sntpPort": 123})";
  // The text stops inside a string, with no closing quote. It is 37 bytes long, so the error is
  // reported at byte 37 of 37, the very end.
  std::ofstream(dir / "override.json") << R"({"saveFilePassword": "hunter2-private)";
  test_support::LogCapture log;

  Settings::load(dir.path().string(), (dir / "override.json").string());

  EXPECT_EQ(Settings::integer("sntpPort"), 123) << "the asset settings stand";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("settings: " + (dir / "override.json").string() +
                              " is not JSON (at byte 37 of 37: syntax error while parsing value - invalid string: "
                              "missing closing quote)"),
            std::string::npos)
      << log.lines[0];
  // The override may hold secrets, so the message gives the position and the kind of error but no
  // part of the value.
  EXPECT_EQ(log.lines[0].find("hunter2"), std::string::npos) << log.lines[0];
  Settings::clear();
}

TEST(Settings, LoopbackHosts) {
  for (const char* h : {"127.0.0.1", "127.1.2.3", "localhost", "::1", "[::1]"}) EXPECT_TRUE(Settings::isLoopbackHost(h)) << h;
  for (const char* h : {"0.pool.ntp.org", "10.0.0.1", "192.168.1.1", "128.0.0.1", ""}) EXPECT_FALSE(Settings::isLoopbackHost(h)) << h;
}

TEST(Settings, AddressesThatOnlyLookLocalAreReplaced) {
  const char* urls[] = {"http://127.0.0.1.example.invalid", "http://127.0.0.1:9@example.invalid/",
                        "http://localhost.example.invalid:80", "ftp://127.0.0.1/"};
  for (const char* url : urls) {
    Settings::clear();
    ASSERT_TRUE(Settings::merge(std::string(R"({"redeemServerBaseUrl": ")") + url + R"(", "timeServerBaseUrl": ")" + url +
                                R"(", "sntpHosts": ["127.0.0.1.example.invalid"]})"));
    Settings::keepOnLoopback();
    EXPECT_EQ(Settings::string("redeemServerBaseUrl", ""), "http://127.0.0.1:18620") << url;
    EXPECT_EQ(Settings::string("timeServerBaseUrl", ""), "http://127.0.0.1:18620") << url;
    // The single host listed is not local, and the result is the loopback address, not an empty
    // list.
    EXPECT_EQ(Settings::strings("sntpHosts"), std::vector<std::string>{"127.0.0.1"});
  }
  Settings::clear();
}

TEST(Settings, AnOverrideThatCannotBeReadIsLoggedAndIgnored) {
  test_support::TempFolder dir;
  std::ofstream(dir / "settings.json") << R"({"sntpPort": 123, "redeemBodyKey": "Dev0Key1Local234"})";
  // A folder, and a file too large to be settings, where the override belongs.
  std::filesystem::create_directories(dir / "folder" / "settings.json");
  std::ofstream(dir / "large.json") << "{";
  // One byte over the limit is enough to be refused. resize_file needs an existing file, which is
  // why one is written first.
  std::filesystem::resize_file(dir / "large.json", eng::io::kDefaultMaxFileBytes + 1);
  for (const auto& override : {dir / "folder" / "settings.json", dir / "large.json"}) {
    SCOPED_TRACE(override.string());
    // A new capture for each override, so the warning found must name this one.
    test_support::LogCapture log;
    Settings::load(dir.path().string(), override.string());
    EXPECT_EQ(Settings::integer("sntpPort"), 123) << "the asset settings stand";
    EXPECT_EQ(Settings::string("redeemBodyKey", ""), "Dev0Key1Local234");
    EXPECT_TRUE(log.contains("warning: settings: " + override.string())) << "logged";
  }
  // A missing override is no news.
  test_support::LogCapture quiet;
  // A missing override is normal, so unlike an unreadable one it must leave the log empty.
  Settings::load(dir.path().string(), (dir / "none.json").string());
  EXPECT_TRUE(quiet.lines.empty());
  EXPECT_EQ(Settings::integer("sntpPort"), 123);
  Settings::clear();
}
