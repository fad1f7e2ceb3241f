/*
 * Checks how readServerSettings turns a JSON file into ServerSettings, and how portOfBaseUrl picks
 * a port out of a URL. The fixture gives each of its tests a folder under the system's temporary
 * folder, where write() puts the text to be read. One further test reads the file at
 * defaultSettingsPath(), so it judges real settings rather than a sample.
 */
#include "tools/redeem_server/server_settings.hpp"

#include "tools/redeem_server/body_cipher.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace redeem {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests of this fixture running at the same
    // time in separate processes do not delete each other's files.
    dir_ = fs::temp_directory_path() /
           ("redeem_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached TearDown, so leftovers are cleared before the folder is
    // made.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& text) {
    const fs::path p = dir_ / "settings.json";
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  fs::path dir_;
};

TEST_F(SettingsFile, ReadsTheRedeemMembersAmongOthers) {
  const std::string path = write(R"({"sntpPort":123,"redeemServerBaseUrl":"http://127.0.0.1:18620",
      "redeemBodyKey":"Def5Elm0Mllch572","timeServerBaseUrl":"http://127.0.0.1:18621","saveFilePassword":""})");
  const ServerSettings s = readServerSettings(path);
  EXPECT_EQ(s.redeemBaseUrl, "http://127.0.0.1:18620");
  EXPECT_EQ(s.bodyKey, "Def5Elm0Mllch572");
  EXPECT_EQ(s.timeBaseUrl, "http://127.0.0.1:18621");
}

TEST_F(SettingsFile, MissingMembersReadAsEmpty) {
  const ServerSettings s = readServerSettings(write("{}"));
  EXPECT_EQ(s.redeemBaseUrl, "");
  EXPECT_EQ(s.bodyKey, "");
  EXPECT_EQ(s.timeBaseUrl, "");
}

TEST_F(SettingsFile, RefusesBadFilesWithoutRepeatingTheKey) {
  const std::string secret = "short-secret-key";  // 16 bytes, but not letters and digits only
  // In order: not an object, cut-off JSON, a number where text is expected, a key of the right
  // length with hyphens in it, and a key of only 10 characters.
  const std::string cases[] = {
      "[]",
      "{\"redeemBodyKey\":",
      R"({"redeemServerBaseUrl":18620})",
      R"({"redeemBodyKey":")" + secret + "\"}",
      R"({"redeemBodyKey":"0123456789"})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    try {
      readServerSettings(write(text));
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("0123456789\""), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(readServerSettings((dir_ / "absent.json").string()), std::runtime_error);
}

TEST(SettingsOfThisTree, NameALoopbackServerAndAUsableKey) {
  const ServerSettings s = readServerSettings(defaultSettingsPath());
  EXPECT_TRUE(BodyCipher::isValidKey(s.bodyKey));
  // With position 0, rfind can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(s.redeemBaseUrl.rfind("http://127.0.0.1:", 0), 0u) << s.redeemBaseUrl;
  EXPECT_TRUE(portOfBaseUrl(s.redeemBaseUrl).has_value());
  EXPECT_FALSE(s.timeBaseUrl.empty());
}

TEST(PortOfBaseUrl, FindsThePortOrNothing) {
  struct Case {
    const char* url;
    std::optional<int> port;
  };
  // The colons inside "[::1]" belong to the address and give no port, 99999 is above the highest
  // port 65535, and "80a" is refused whole rather than read as 80.
  const Case cases[] = {
      {"http://127.0.0.1:18620", 18620}, {"http://localhost:1/", 1},   {"https://[::1]:443/x", 443},
      {"127.0.0.1:8080", 8080},          {"http://127.0.0.1", {}},     {"http://[::1]", {}},
      {"http://127.0.0.1:", {}},         {"http://127.0.0.1:99999", {}}, {"http://127.0.0.1:80a", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(portOfBaseUrl(c.url), c.port) << c.url;
}

}  // namespace
}  // namespace redeem
