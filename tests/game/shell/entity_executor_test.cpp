/*
 * Follows saved records from file to executor and back. A sound file loads untouched, a missing or
 * damaged one gives defaults under a new GUID and is saved at once, and one that cannot be read or
 * moved aside is left as it is. The tests set up a folder in a RecordWorld, call Load with its
 * persist, then compare the executor, the folder and world.log, where a save appears as "save" and
 * the record's name. EntityManager sits one level higher: its constructor loads GameEntity first,
 * then the registered records in registration order, and a later manager over the same folder
 * continues from the saved files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "engine/serial/record_file.hpp"
#include "game/app/saved_records.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/game/shell/record_fixture.hpp"
#include "tests/support/log_capture.hpp"

using game::GameEntity;
using game::GameEntityExcute;
using Log = std::vector<std::string>;

namespace {

// The records as the application registers them at start-up.
game::EntityRecords gameRecords() {
  game::EntityRecords records;
  game::registerSavedRecords(records);
  return records;
}

// Accepts the lower-case text of a version 4 GUID: the third group starts with 4 and the fourth
// with 8, 9, a or b. regex_match has to cover the whole string, so an empty UUID or one with extra
// characters fails.
bool isGuidText(const std::string& s) {
  static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(s, guid);
}

TEST(SavedRecordPattern, AnExistingRecordIsLoadedAsItIsAndNotWritten) {
  record_test::RecordWorld world;
  GameEntity stored;
  stored.Score = 42;
  stored.HighScore = 500;
  stored.DesBall = 77;
  stored.FirstGame = false;
  stored.UUID = "0b6f2c1e-57a4-4c3e-9d21-6a1f0e3b9c88";
  // The raw bytes are kept for the last check, so even a rewrite with equal values in another
  // layout would be noticed.
  const std::string bytes = eng::serial::writeRecordFile(stored);
  world.writeFile("GameEntity", bytes);

  GameEntityExcute game;
  game.Load(world.persist);
  EXPECT_EQ(game.Score(), 42);
  EXPECT_EQ(game.HighScore(), 500);
  EXPECT_EQ(game.DesBall(), 77);
  EXPECT_FALSE(game.FirstGame());
  EXPECT_EQ(game.Entity.UUID, stored.UUID);
  EXPECT_TRUE(world.log.empty()) << "loading writes nothing";
  EXPECT_EQ(world.fileOf("GameEntity"), bytes);
}

TEST(SavedRecordPattern, AMissingRecordStartsFromItsDefaultsWithANewGuidAndIsSavedAtOnce) {
  // Declared outside the inner scope so that the first GUID outlives its world. The two worlds
  // take different seeds because the GUID is drawn from the world's seeded source.
  std::string first;
  {
    record_test::RecordWorld world(/*seed=*/1);
    GameEntityExcute game;
    game.Load(world.persist);
    EXPECT_TRUE(isGuidText(game.Entity.UUID)) << game.Entity.UUID;
    EXPECT_EQ(world.log, (Log{"save GameEntity"}));
    // The file is read back because a GUID held in memory alone would be replaced by another at
    // the next start.
    GameEntity file;
    ASSERT_TRUE(eng::serial::readRecordFile(world.fileOf("GameEntity"), file).ok());
    EXPECT_EQ(file.UUID, game.Entity.UUID);
    EXPECT_EQ(file.GameLevel, 1);
    first = game.Entity.UUID;
  }
  // Another installation gets another GUID.
  record_test::RecordWorld other(/*seed=*/2);
  GameEntityExcute second;
  second.Load(other.persist);
  EXPECT_TRUE(isGuidText(second.Entity.UUID));
  EXPECT_NE(second.Entity.UUID, first);
}

TEST(SavedRecordPattern, AnUnreadableRecordIsMovedAsideAndStartsFromItsDefaults) {
  // Each case breaks at a different point: JSON cut short, valid JSON with a text where a number
  // belongs, no bytes at all, and 4294967296, which is 2^32 and would turn into 0 if it were cut
  // down to the 32 bits of GameLevel.
  const std::pair<const char*, std::string> damaged[] = {
      {"not JSON", "\xEF\xBB\xBF{\"Score\":12,"},
      {"wrong member type", "\xEF\xBB\xBF{\"Score\":\"twelve\",\"UUID\":\"x\"}"},
      {"empty file", ""},
      {"integer out of range", "\xEF\xBB\xBF{\"GameLevel\":4294967296}"},
  };
  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    record_test::RecordWorld world;
    world.writeFile("GameEntity", bytes);
    test_support::LogCapture logs;
    GameEntityExcute game;
    game.Load(world.persist);
    // The first case has a readable Score of 12 before the text breaks off, so 0 shows that
    // nothing parsed ahead of the error is kept.
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.GameLevel(), 1);
    EXPECT_TRUE(isGuidText(game.Entity.UUID));
    // The log holds the new record's save alone; the move aside has to be checked in the folder.
    EXPECT_EQ(world.log, (Log{"save GameEntity"}));
    // The damaged bytes are kept next to the new record for a later look.
    EXPECT_EQ(world.filesInFolder(), (std::vector<std::string>{"GameEntity", "GameEntity.damaged-1"}));
    EXPECT_EQ(world.fileOf("GameEntity.damaged-1"), bytes);
    EXPECT_TRUE(logs.contains("GameEntity")) << "the move is logged";
  }
}

TEST(SavedRecordPattern, AFolderInPlaceOfTheRecordIsNotARecord) {
  record_test::RecordWorld world;
  std::filesystem::create_directory(world.folder / "GameEntity");
  test_support::LogCapture logs;
  GameEntityExcute game;
  game.Load(world.persist);
  EXPECT_EQ(game.GameLevel(), 1);
  // The save cannot replace a folder: it is reported, and the record goes on in memory.
  EXPECT_TRUE(logs.contains("cannot save GameEntity"));
  EXPECT_TRUE(std::filesystem::is_directory(world.folder / "GameEntity"));
  // UpdateEntity hands the failure to its caller, while AddScore still changes the value although
  // its save cannot succeed.
  EXPECT_FALSE(game.UpdateEntity().ok());
  game.AddScore(3);
  EXPECT_EQ(game.Score(), 3);
}

TEST(SavedRecordPattern, ATextWithoutTheRecordsIdentityIsRefusedLikeAnyDamagedFile) {
  // All three texts are valid JSON but lack a usable UUID. The last one also holds a Score of 5,
  // and the expected 0 shows that no member is taken over from a record without identity.
  for (const std::string bytes : {"\xEF\xBB\xBF{\"other\":1}", "\xEF\xBB\xBF{}", "\xEF\xBB\xBF{\"Score\":5,\"UUID\":\"\"}"}) {
    SCOPED_TRACE(bytes);
    record_test::RecordWorld world;
    world.writeFile("GameEntity", bytes);
    GameEntityExcute game;
    game.Load(world.persist);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_TRUE(isGuidText(game.Entity.UUID)) << "never saved back without its GUID";
    GameEntity file;
    ASSERT_TRUE(eng::serial::readRecordFile(world.fileOf("GameEntity"), file).ok());
    EXPECT_EQ(file.UUID, game.Entity.UUID);
    EXPECT_EQ(world.fileOf("GameEntity.damaged-1"), bytes);
  }
}

TEST(SavedRecordPattern, ARecordThatCannotBeReadIsNeverSavedOver) {
  record_test::RecordWorld world;
  // There but unreadable: larger than any file is read (sparse, so it takes no room). Tests run as
  // any user, so a missing read permission cannot stand in for it.
  const auto path = world.folder / "GameEntity";
  // resize_file needs an existing file, so one byte is written before the file is stretched to one
  // byte past the limit.
  world.writeFile("GameEntity", "{");
  std::filesystem::resize_file(path, eng::io::kDefaultMaxFileBytes + 1);
  test_support::LogCapture logs;
  GameEntityExcute game;
  game.Load(world.persist);
  EXPECT_TRUE(logs.contains("GameEntity: the saved record cannot be read")) << "the log says why";
  EXPECT_TRUE(logs.contains("larger than"));
  // A non-empty unreadable() tells this state apart from a damaged file, which is moved aside and
  // replaced. Here the contents are unknown and may be good, so the file must stay.
  EXPECT_FALSE(game.unreadable().empty());
  EXPECT_EQ(game.GameLevel(), 1) << "the run plays from the defaults";
  EXPECT_TRUE(isGuidText(game.Entity.UUID));
  // Both calls normally save as part of the change. Here they change the values in memory, and the
  // file keeps its size.
  game.AddScore(8);
  game.ChangePropHammerCount(2, false);
  EXPECT_EQ(game.Score(), 8);
  EXPECT_FALSE(game.UpdateEntity().ok());
  // rfind with position 0 looks at the start of the line alone, so this asks that no line begins
  // with "save". Event lines from the two changes may still be in the log.
  for (const auto& line : world.log) EXPECT_EQ(line.rfind("save", 0), std::string::npos) << line;
  EXPECT_EQ(std::filesystem::file_size(path), eng::io::kDefaultMaxFileBytes + 1);
  EXPECT_EQ(world.fileOf("GameEntity").size(), 0u) << "still too large to read";
  EXPECT_EQ(world.filesInFolder(), (std::vector<std::string>{"GameEntity"})) << "nothing moved aside";
}

TEST(SavedRecordPattern, ADamagedRecordThatCannotBeMovedAsideIsNotSavedOver) {
  record_test::RecordWorld world;
  world.writeFile("GameEntity", "\xEF\xBB\xBF{\"Score\":");
  // Every name the move could take is in the way.
  for (int n = 1; n <= 1000; ++n) std::ofstream(world.folder / ("GameEntity.damaged-" + std::to_string(n)));
  test_support::LogCapture logs;
  GameEntityExcute game;
  game.Load(world.persist);
  EXPECT_EQ(game.Score(), 0);
  game.AddScore(4);
  // Compared after AddScore, since a save made by that call would have replaced the damaged text,
  // of which no copy exists.
  EXPECT_EQ(world.fileOf("GameEntity"), "\xEF\xBB\xBF{\"Score\":");
  EXPECT_TRUE(logs.contains("cannot move damaged file"));
}

TEST(SavedRecordPattern, StoredCountsOutOfRangeAreMendedWithAWarning) {
  record_test::RecordWorld world;
  // The lower bound is 1 for GameLevel and 0 for the three counts, and each value is mended by
  // itself. The record has its UUID and is not treated as damaged, so Score keeps its 12.
  world.writeFile("GameEntity", "\xEF\xBB\xBF{\"GameLevel\":0,\"PropAbsrobCount\":-4,\"PropHammerCount\":-1,\"DesBall\":-9,"
                                "\"Score\":12,\"UUID\":\"0b6f2c1e-57a4-4c3e-9d21-6a1f0e3b9c88\"}");
  test_support::LogCapture logs;
  GameEntityExcute game;
  game.Load(world.persist);
  EXPECT_EQ(game.GameLevel(), 1);
  EXPECT_EQ(game.PropAbsrobCount(), 0);
  EXPECT_EQ(game.PropHammerCount(), 0);
  EXPECT_EQ(game.DesBall(), 0);
  EXPECT_EQ(game.Score(), 12) << "values in range are kept";
  for (const char* name : {"GameLevel 0", "PropAbsrobCount -4", "PropHammerCount -1", "DesBall -9"})
    EXPECT_TRUE(logs.contains(std::string("GameEntity: a stored value was out of range: ") + name)) << name;
  // Counting goes on from the mended 0, so adding one gives 1; from the stored -4 it could not.
  game.ChangePropAbsorbCount(1, false);
  EXPECT_EQ(game.PropAbsrobCount(), 1);
}

TEST(SavedRecordPattern, ASaveBeforeLoadIsReportedNotWritten) {
  // There is no RecordWorld here: the executor receives its persist through Load, so before that
  // call a save has nowhere to go and must return a failure.
  GameEntityExcute game;
  EXPECT_FALSE(game.UpdateEntity().ok());
}

TEST(EntityManager, AFirstStartCreatesTheSevenRecordsInOrder) {
  record_test::RecordWorld world;
  // Constructing the manager is enough to load and create the records; no further call is needed.
  game::EntityManager manager(world.persist, gameRecords());
  const Log order{"GameEntity", "ShopEntity", "RdmGamingEntity", "SpinEntity", "DailyEntity", "TasksEntity", "LottoEntity"};
  EXPECT_EQ(manager.LoadedRecords(), order);
  Log saves;
  for (const auto& name : order) saves.push_back("save " + name);
  EXPECT_EQ(world.log, saves);
  // filesInFolder lists names in sorted order, unlike the log, which keeps the order of loading.
  Log sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(world.filesInFolder(), sorted);
  // Each record has a GUID of its own.
  std::set<std::string> guids{manager.GameEntityExcute().Entity.UUID,
                              manager.Get<game::ShopEntityExecute>().Entity.UUID,
                              manager.Get<game::RdmGlobalEntityExcute>().Entity.UUID,
                              manager.Get<game::SpinEntityExecute>().Entity.UUID,
                              manager.Get<game::DailyEntityExcute>().Entity.UUID,
                              manager.Get<game::TaskEntityExcute>().Entity.UUID,
                              manager.Get<game::LottoEntityExecute>().Entity.UUID};
  // A set drops duplicates, so seven entries prove that no two records share a GUID.
  EXPECT_EQ(guids.size(), 7u);
  for (const auto& g : guids) EXPECT_TRUE(isGuidText(g)) << g;
  // Pins the exact file text: a byte order mark, no spaces, and the UUID after the record's other
  // members.
  EXPECT_EQ(world.fileOf("ShopEntity"), "\xEF\xBB\xBF{\"Coupon\":0,\"redeemDatas\":{},\"UUID\":\"" + manager.Get<game::ShopEntityExecute>().Entity.UUID + "\"}");
}

TEST(EntityManager, OnlyTheGameProgressRecordStandsWithoutRegistrations) {
  record_test::RecordWorld world;
  game::EntityManager manager(world.persist, game::EntityRecords{});
  EXPECT_EQ(manager.LoadedRecords(), Log{"GameEntity"});
  EXPECT_EQ(world.filesInFolder(), Log{"GameEntity"});
  // Find looks up by record name and returns null for an unknown one, so its result must be
  // tested. Get looks up by executor type and throws instead, as it returns a reference.
  EXPECT_EQ(manager.Find("GameEntity"), &manager.GameEntityExcute());
  EXPECT_EQ(manager.Find("ShopEntity"), nullptr);
  EXPECT_THROW(manager.Get<game::ShopEntityExecute>(), std::logic_error);
}

TEST(EntityManager, ARegisteredRecordIsFoundByItsExecutorType) {
  record_test::RecordWorld world;
  game::EntityRecords records;
  // Lotto is added before Shop, the reverse of the start-up order, to show that the loading order
  // comes from the registrations and not from a fixed list.
  records.Add<game::LottoEntityExecute>();
  records.Add<game::ShopEntityExecute>();
  game::EntityManager manager(world.persist, records);
  EXPECT_EQ(manager.LoadedRecords(), (Log{"GameEntity", "LottoEntity", "ShopEntity"})) << "in registration order";
  auto& shop = manager.Get<game::ShopEntityExecute>();
  EXPECT_EQ(&shop, manager.Find("ShopEntity"));
  EXPECT_EQ(world.fileOf("ShopEntity"), "\xEF\xBB\xBF{\"Coupon\":0,\"redeemDatas\":{},\"UUID\":\"" + shop.Entity.UUID + "\"}");
}

TEST(EntityManager, ALaterStartLoadsWhatTheFirstSaved) {
  record_test::RecordWorld world;
  std::string guid;
  {
    // The first manager is gone before the second starts, as between two runs of the game. No save
    // is called here, because each of the two changes saves itself.
    game::EntityManager first(world.persist, gameRecords());
    first.GameEntityExcute().AddScore(64);
    first.GameEntityExcute().ChangePropHammerCount(2, false);
    guid = first.GameEntityExcute().Entity.UUID;
  }
  // Drops the first manager's saves, so an empty log below speaks for the second one alone.
  world.log.clear();
  game::EntityManager second(world.persist, gameRecords());
  EXPECT_TRUE(world.log.empty()) << "nothing is created or written again";
  EXPECT_EQ(second.GameEntityExcute().Score(), 64);
  EXPECT_EQ(second.GameEntityExcute().PropHammerCount(), 2);
  EXPECT_EQ(second.GameEntityExcute().Entity.UUID, guid);
}

}  // namespace
