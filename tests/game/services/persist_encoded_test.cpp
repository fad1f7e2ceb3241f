/*
 * Covers saving and loading records through PersistManager with encoding switched on. The fixture
 * gives it a temporary folder, a password and an encoder fed by a counting byte source, which
 * makes the output repeatable enough for a golden file. The tests then take the file apart layer
 * by layer, round-trip a record, and check what happens with no password, a wrong one or damaged
 * bytes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/crypto/base64.hpp"
#include "engine/io/files.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "game/services/persist/simple_encoder.hpp"
#include "tests/game/services/persist_test_records.hpp"
#include "tests/support/fixture_files.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using namespace game;
using persist_test::GameEntity;
using persist_test::newGameEntity;
using test_support::LogCapture;
using test_support::slurp;
using test_support::TempFolder;

namespace {

// Salt 00..1f, then the vector 20..3f: a pinned output.
SimpleEncoder::RandomSource counting() {
  // The counter is held by shared_ptr so that copies of the returned callable continue one
  // sequence; a counter captured by value would restart in each copy.
  auto next = std::make_shared<std::uint8_t>(0);
  return [next](std::span<std::uint8_t> out) {
    for (auto& b : out) b = (*next)++;
  };
}

struct EncodedFixture : ::testing::Test {
  TempFolder dir;
  PersistManager persist;
  EncodedFixture() {
    persist.SetFolder(SavePath::PersistentDataPath, dir.path());
    persist.SetEncoder(std::make_shared<SimpleEncoder>(counting()));
    persist.SetEncodePassword("pass-word!");
    persist.SetEncode(true);
  }
};

}  // namespace

using PersistEncodedTest = EncodedFixture;

TEST_F(PersistEncodedTest, AnEncodedFileIsTheMarkThenTheBase64OfSaltVectorAndCipher) {
  ASSERT_TRUE(persist.Save("GameEntity", newGameEntity()).ok());
  const std::string file = slurp(dir / "GameEntity");
  test_support::expectGolden("persist/GameEntity.encoded", file);
  ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  const auto all = eng::crypto::base64Decode(file.substr(3));
  // Salt and vector take 32 bytes each, indexes 0 to 63, so 96 bytes leave at least 32 for the
  // cipher text.
  ASSERT_GE(all.size(), 96u);
  EXPECT_EQ(all[0], 0x00);
  EXPECT_EQ(all[63], 0x3f);
  // Inside: the Base64 text of the record file itself, byte-order mark included.
  SimpleEncoder plain(counting());
  // A separate encoder can read the file, since salt and vector travel in it and only the password
  // has to be supplied.
  const std::string inner = plain.Decode(file.substr(3), "pass-word!");
  EXPECT_EQ(eng::crypto::toText(eng::crypto::base64Decode(inner)), test_support::readFixture("persist/GameEntity"));
}

TEST_F(PersistEncodedTest, RoundTripsWithThePassword) {
  // This replaces the counting encoder with a default one, so the round trip does not depend on
  // pinned bytes.
  persist.SetEncoder(std::make_shared<SimpleEncoder>());
  GameEntity e = newGameEntity();
  e.HighScore = 4096;
  ASSERT_TRUE(persist.Save("GameEntity", e).ok());
  const auto back = persist.Load<GameEntity>("GameEntity");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->HighScore, 4096);
  // A plain load of an encoded file does not understand it.
  LogCapture log;
  // The option overrides the manager's encode setting for this one call.
  EXPECT_FALSE(persist.Load<GameEntity>("GameEntity", {.encode = false}).has_value());
}

TEST_F(PersistEncodedTest, WithoutAPasswordAnEncodedSaveFailsAndWritesNothing) {
  persist.SetEncodePassword("");
  LogCapture log;
  const PersistStatus status = persist.Save("GameEntity", newGameEntity());
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error.find("no encoder password is set"), std::string::npos) << status.error;
  EXPECT_FALSE(std::filesystem::exists(dir / "GameEntity"));
  EXPECT_TRUE(log.contains("error: cannot save GameEntity"));
}

TEST_F(PersistEncodedTest, AWrongPasswordOrDamagedFileIsMovedAsideAndGivesTheDefault) {
  ASSERT_TRUE(persist.Save("GameEntity", newGameEntity()).ok());
  const std::string saved = slurp(dir / "GameEntity");
  {
    LogCapture log;
    EXPECT_FALSE(persist.Load<GameEntity>("GameEntity", {.password = "wrong"}).has_value());
    // The file is moved with its bytes unchanged, so a mistyped password does not lose the save.
    EXPECT_EQ(slurp(dir / "GameEntity.damaged-1"), saved);
    EXPECT_TRUE(log.contains("wrong password"));
  }
  // In turn: eight characters cut off, four added, a body of only three decoded bytes, the mark
  // alone, and text without a mark. The literal "\xEF\xBB\xBF" "AAAA" is split because A is a hex
  // digit and would otherwise be read as part of the last escape.
  const std::string damaged[] = {saved.substr(0, saved.size() - 8), saved + "AAAA", "\xEF\xBB\xBF" "AAAA", "\xEF\xBB\xBF", "not base64 at all!"};
  // The wrong-password load already took damaged-1, so the increment before use gives damaged-2 to
  // damaged-6.
  int n = 1;
  for (const auto& bytes : damaged) {
    // Each failed load moves the file away, so every round has to write it again.
    ASSERT_TRUE(eng::io::writeFileAtomic(dir / "GameEntity", bytes).ok());
    LogCapture log;
    EXPECT_FALSE(persist.Load<GameEntity>("GameEntity").has_value()) << bytes;
    EXPECT_TRUE(std::filesystem::exists(dir / ("GameEntity.damaged-" + std::to_string(++n)))) << bytes;
  }
}
