/*
 * Writes small saved files into a temporary folder and compares what checkDataFolder reports with
 * counts known in advance. The same folder is checked twice: first with sound contents, then after
 * the same names have been overwritten with damaged ones, so the second result depends on the
 * first half having run.
 */
#include "tools/kill_soak/data_check.hpp"

#include <gtest/gtest.h>

#include "engine/io/files.hpp"
#include "engine/serial/record_file.hpp"
#include "game/services/extra/extra_entity.hpp"
#include "game/shell/entity/game_entity.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The soak proves something only if its check finds what a kill could break.
TEST(KillSoakCheck, TellsReadableFilesFromTornOnesAndCountsLeftovers) {
  test_support::TempFolder dir;
  game::GameEntity progress;
  progress.UUID = "0b6f2c1e-57a4-4c3e-9d21-6a1f0e3b9c88";
  const std::string whole = eng::serial::writeRecordFile(progress);
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "GameEntity", whole).ok());
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "ExtraEntity", game::ExtraEntityCodec::write(game::ExtraEntity{})).ok());
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "player_prefs.json", R"({"RDM_open_times":{"int":2}})").ok());
  // A file that is not saved state must not change the result: four files are written, yet three
  // count as readable and the check stays ok.
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "notes.txt", "not saved state").ok());
  kill_soak::FolderCheck check = kill_soak::checkDataFolder(dir.path());
  EXPECT_TRUE(check.ok());
  EXPECT_EQ(check.readable, 3u);
  EXPECT_EQ(check.temporaries, 0u);

  // What a save that was not atomic would leave: torn files.
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "GameEntity", whole.substr(0, whole.size() / 2)).ok());
  std::string extra = game::ExtraEntityCodec::write(game::ExtraEntity{});
  extra.resize(100);
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "ExtraEntity", extra).ok());
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "player_prefs.json", R"({"RDM_open_times":{"in)").ok());
  // A byte order mark followed by an empty object must count as a failure too, although the file
  // is not cut short.
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "ShopEntity", "\xEF\xBB\xBF{}").ok());
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / ".GameEntity.tmp-a1b2c3", "half").ok());
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "LottoEntity.damaged-1", "x").ok());
  check = kill_soak::checkDataFolder(dir.path());
  EXPECT_FALSE(check.ok());
  EXPECT_EQ(check.readable, 0u);
  // The four failures are GameEntity, ExtraEntity, player_prefs.json and ShopEntity. The temporary
  // file and the damaged copy have counts of their own.
  EXPECT_EQ(check.failures.size(), 4u);
  EXPECT_EQ(check.temporaries, 1u);
  EXPECT_EQ(check.damagedCopies, 1u);
}

}  // namespace
