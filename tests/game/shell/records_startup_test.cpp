/*
 * Boots the whole game through a GameHarness over a temporary folder, then checks the records in
 * memory, through the entity service, and on disk, by parsing the files again. The folder links
 * one run to the next: a test can seed it before the boot or boot twice over it. The folder is
 * declared before the harness in each test, so the harness is destroyed first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/files.hpp"
#include "engine/serial/record_file.hpp"
#include "game/shell/config/config_read.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temp_folder.hpp"

using testing_support::GameHarness;

namespace {

const char* const kRecords[] = {"GameEntity", "ShopEntity", "RdmGamingEntity", "SpinEntity", "DailyEntity", "TasksEntity", "LottoEntity"};

// Two harnesses given the same folder share their records, which is how a restart is played.
GameHarness::Options inFolder(const test_support::TempFolder& folder) {
  GameHarness::Options o;
  o.dataFolder = folder.path().string();
  return o;
}

TEST(RecordsAtStartUp, AFirstStartWritesEveryRecordAndLoadsTheConfiguration) {
  test_support::TempFolder folder;
  GameHarness h(inFolder(folder));
  ASSERT_TRUE(h.bootToFirstGame());
  // Saves may still be pending after the boot, so the files are looked at only after this wait.
  h.waitForSaves();
  for (const char* name : kRecords) EXPECT_TRUE(eng::io::isRegularFile(folder / name)) << name;
  game::GameEntity file;
  ASSERT_TRUE(eng::serial::readRecordFile(eng::io::readWholeFile(folder / "GameEntity").bytes, file).ok());
  EXPECT_EQ(file.GameLevel, 1);
  EXPECT_EQ(file.Theme, 4);
  EXPECT_EQ(file.NextLevelDesBall, 30);
  EXPECT_TRUE(file.FirstGame);
  // The UUID has no fixed value to expect, so the file is compared with the live record.
  EXPECT_EQ(file.UUID, h.service<game::IEntityManager>().GameEntityExcute().Entity.UUID);

  auto& config = h.service<game::IConfigRead>();
  EXPECT_EQ(config.TasksCount(), 5);
  EXPECT_FALSE(config.LottoTable().DataList().empty());
  EXPECT_NE(config.FindConfig<game::ConfigNodeWeight>(), nullptr);
  EXPECT_TRUE(h.logContains("ConfigRead:Preload end"));
}

TEST(RecordsAtStartUp, ProgressSurvivesARestart) {
  test_support::TempFolder folder;
  std::string guid;
  {
    // The inner scope ends the first game before the second opens the same folder. The GUID is
    // copied out because `progress` refers into the first game.
    GameHarness h(inFolder(folder));
    ASSERT_TRUE(h.bootToFirstGame());
    auto& progress = h.service<game::IEntityManager>().GameEntityExcute();
    progress.AddScore(128);
    // Clearing the score must leave the high score at 128, the value expected after the restart.
    progress.ClearScore();
    progress.ChangePropAbsorbCount(2, false);
    guid = progress.Entity.UUID;
  }
  GameHarness h(inFolder(folder));
  ASSERT_TRUE(h.bootToFirstGame());
  auto& progress = h.service<game::IEntityManager>().GameEntityExcute();
  EXPECT_EQ(progress.HighScore(), 128);
  EXPECT_EQ(progress.PropAbsrobCount(), 2);
  EXPECT_EQ(progress.Entity.UUID, guid);
}

TEST(RecordsAtStartUp, ADamagedRecordDoesNotStopTheGame) {
  test_support::TempFolder folder;
  // A byte order mark and an object cut off after its key: the file exists but cannot be parsed.
  ASSERT_TRUE(eng::io::writeFileAtomic(folder / "GameEntity", "\xEF\xBB\xBF{\"Score\":").ok());
  GameHarness h(inFolder(folder));
  ASSERT_TRUE(h.bootToFirstGame());
  EXPECT_EQ(h.service<game::IEntityManager>().GameEntityExcute().GameLevel(), 1);
  h.waitForSaves();
  EXPECT_TRUE(eng::io::isRegularFile(folder / "GameEntity.damaged-1"));
  game::GameEntity file;
  EXPECT_TRUE(eng::serial::readRecordFile(eng::io::readWholeFile(folder / "GameEntity").bytes, file).ok())
      << "a fresh record replaces it";
}

}  // namespace

namespace {

// The platform may end the program without a word once it has lost focus or paused: by then the
// records are on the disk, as they are after a quit.
TEST(RecordsAtStartUp, ProgressIsOnTheDiskOnceTheProgramLosesFocusPausesOrQuits) {
  struct Case {
    const char* what;
    void (*leave)(GameHarness&);
  };
  const Case cases[] = {
      {"focus loss", [](GameHarness& h) { h.sendFocus(false); }},
      {"pause", [](GameHarness& h) { h.sendPause(true); }},
      {"quit", [](GameHarness& h) { h.sendQuit(); }},
  };
  for (const Case& c : cases) {
    test_support::TempFolder folder;
    GameHarness h(inFolder(folder));
    ASSERT_TRUE(h.bootToFirstGame());
    h.service<game::IEntityManager>().GameEntityExcute().AddScore(321);
    // No wait for saves follows, so the record has to be on the disk by the time this call
    // returns.
    c.leave(h);
    game::GameEntity file;
    ASSERT_TRUE(eng::serial::readRecordFile(eng::io::readWholeFile(folder / "GameEntity").bytes, file).ok()) << c.what;
    EXPECT_EQ(file.Score, 321) << c.what;
  }
}

}  // namespace
