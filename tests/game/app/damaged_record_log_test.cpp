// A damaged saved file is moved aside with a warning that names the file, where the damage is
// and what it is, and never any of the file's text. Every file is damaged inside its private
// text (the account e-mails, the record's id, a stored value, the save-file password, ...), where
// a parser that quotes what it last read would put part of it in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmail = "ann.private@example.com";

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

enum class Damage { CutShort, BadUtf8, ControlCharacter };

// One file and the private text inside it where it is damaged; `where` is how the warning says
// where the damage is.
struct Target {
  std::string file;
  std::string text;
  std::string where = "at byte ";
};

// Damages `bytes` in the middle of `text`: cut there, a byte that is no UTF-8 there, or a line
// break there (JSON texts may not hold one unescaped). What precedes the damage in the text is
// what a quoting parser would show.
std::string damaged(std::string bytes, const std::string& text, Damage damage) {
  const auto at = bytes.find(text);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << text << " in the file";
    return bytes;
  }
  const std::size_t middle = at + text.size() / 2;
  switch (damage) {
    case Damage::CutShort: bytes.resize(middle); break;
    case Damage::BadUtf8: bytes[middle] = '\xff'; break;
    case Damage::ControlCharacter: bytes[middle] = '\n'; break;
  }
  return bytes;
}

// The pieces of a private text that must appear in no log line: its halves, each long enough to
// be recognised.
std::vector<std::string> piecesOf(const std::string& text) {
  return {text.substr(0, text.size() / 2), text.substr(text.size() / 2 + 1)};
}

class DamagedRecordLog : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecordLog, NamesTheFileWhereAndWhatButNoneOfItsText) {
  test_support::TempFolder data;
  std::vector<Target> targets;
  // A first run writes every record; the e-mails go into the economy record.
  {
    testing_support::GameHarness first({.dataFolder = data.path().string()});
    ASSERT_TRUE(first.bootToFirstGame());
    auto& global = first.service<game::IEntityManager>().Get<game::RdmGlobalEntityExcute>();
    global.UpdatePPEmail(kEmail);
    global.UpdateAMEmail("bob.private@example.org");
    first.frames(2);
  }
  targets.push_back({"RdmGamingEntity", kEmail});
  for (const char* record : {"GameEntity", "ShopEntity", "SpinEntity", "DailyEntity", "TasksEntity", "LottoEntity"}) {
    // The record's id is the only text every record holds.
    const std::string bytes = slurp(data / record);
    const auto key = bytes.find("\"UUID\":\"");
    ASSERT_NE(key, std::string::npos) << record;
    targets.push_back({record, bytes.substr(key + 8, 36)});
  }
  // The redeem client's store and its configuration cache, as it would have written them.
  spit(data / "player_prefs.json", R"({"RDM_all_keys":{"string":"RDM_review_ids"},"RDM_review_ids":{"string":"review-private-4711"}})");
  targets.push_back({"player_prefs.json", "review-private-4711"});
  spit(data / "rdm_config.dat", R"({"isSuccess":true,"data":{"returnType":"pass-private-0815","mulit_currency":[]}})");
  targets.push_back({"rdm_config.dat", "pass-private-0815"});
  // The player's settings override, with the save-file password.
  spit(data / "no-user-settings.json", R"({"saveFilePassword":"hunter2-private-pw"})");
  targets.push_back({"no-user-settings.json", "hunter2-private-pw"});
  // The settings record is binary, and its only texts are the names of its class and members:
  // one is made a text of its own (as long as the name) to be damaged and looked for. A line
  // break is no damage to the binary form, only a name that is not the expected one.
  std::string extra = slurp(data / "ExtraEntity");
  const auto name = extra.find("<SoundVolume>");
  ASSERT_NE(name, std::string::npos);
  extra.replace(name, 13, "<Xprivate42z>");
  spit(data / "ExtraEntity", extra);
  targets.push_back({"ExtraEntity", "<Xprivate42z>", GetParam() == Damage::ControlCharacter ? "member 1 " : "at byte "});
  for (const auto& t : targets) spit(data / t.file, damaged(slurp(data / t.file), t.text, GetParam()));

  auto fake = std::make_shared<eng::native::FakeJavaBridge>();
  economy_test::ScopedJavaBridge bridge(fake);
  fake->setString("getStaticInfo", economy_test::kStaticInfo);
  testing_support::GameHarness second({.dataFolder = data.path().string()});
  ASSERT_TRUE(second.bootToFirstGame());
  // The redeem client reads its cache once the server (a closed port) has failed it.
  fake->send("setAttributionInfo", economy_test::kAttribution);
  second.frames(10);

  for (const auto& t : targets) {
    SCOPED_TRACE(t.file);
    bool named = false;
    for (const auto& line : second.logLines()) {
      if (line.find("moved damaged file " + (data / t.file).string() + " aside") == std::string::npos &&
          line.find("settings: " + (data / t.file).string()) == std::string::npos)
        continue;
      named = true;
      EXPECT_NE(line.find(t.where), std::string::npos) << "where: " << line;
    }
    EXPECT_TRUE(named) << "no warning names " << t.file;
    for (const auto& piece : piecesOf(t.text))
      for (const auto& line : second.logLines()) EXPECT_EQ(line.find(piece), std::string::npos) << line;
  }
  for (const auto& line : second.logLines())
    for (const char* part : {"ann.private", "@example", "bob.private"}) EXPECT_EQ(line.find(part), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRecordLog,
                         ::testing::Values(Damage::CutShort, Damage::BadUtf8, Damage::ControlCharacter),
                         [](const auto& info) {
                           switch (info.param) {
                             case Damage::CutShort: return std::string("CutShort");
                             case Damage::BadUtf8: return std::string("BadUtf8");
                             case Damage::ControlCharacter: return std::string("ControlCharacter");
                           }
                           return std::string("?");
                         });

}  // namespace
