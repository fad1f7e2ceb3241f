// The persistence service over the engine's save writer: saves leave the frame at once, reads see
// them before the disk does, and a disk that refuses is heard of once per record.
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/save_writer.hpp"
#include "engine/serial/record_file.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "tests/game/services/persist_test_records.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/scripted_disk.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using namespace game;
using persist_test::GameEntity;
using persist_test::newGameEntity;
using test_support::LogCapture;
using test_support::slurp;

namespace {

// A writer driven by the test: nothing reaches the disk until the test runs a round.
struct WriterWorld : ::testing::Test {
  // Members are built in this order and destroyed in reverse. The writer's initializer uses the
  // engine and the disk, so both must come before it, and the folder, declared first, is removed
  // last.
  test_support::TempFolder dir;
  // Shared with the writer, so a test can refuse writes or count them after the writer is
  // installed.
  std::shared_ptr<test_support::ScriptedDisk> disk = std::make_shared<test_support::ScriptedDisk>();
  eng::Engine engine{eng::EngineConfig{std::make_shared<eng::VirtualClock>()}};
  std::shared_ptr<eng::io::SaveWriter> writer =
      eng::io::SaveWriter::install(engine, eng::io::SaveWriter::Options{eng::io::SaveWriter::Mode::Manual, disk});
  PersistManager persist;
  JsonSerializer serializer;
  WriterWorld() { persist.SetFolder(SavePath::PersistentDataPath, dir.path()); }
  std::filesystem::path file(const std::string& name) const { return dir / name; }
  // Each call makes a fresh record that differs in its score, which is how a test tells one save
  // from another.
  GameEntity withScore(int score) {
    GameEntity e = newGameEntity();
    e.Score = score;
    return e;
  }
};

using PersistOverTheWriter = WriterWorld;

}  // namespace

// No round runs before writeQueued(), so the checks above that call show Load and Exists answering
// from the queued save while the folder still has no file.
TEST_F(PersistOverTheWriter, ARecordSavedIsWhatLoadsAndExistsSeeBeforeTheDiskHasIt) {
  int saved = 0;
  persist.AddOnSaved([&](const PersistEvent&) { ++saved; });
  ASSERT_TRUE(persist.Save("GameEntity", withScore(5), serializer).ok());
  ASSERT_TRUE(persist.Save("GameEntity", withScore(6), serializer).ok());
  EXPECT_EQ(saved, 2) << "each save is reported as it is handed over";
  EXPECT_FALSE(std::filesystem::exists(file("GameEntity")));
  EXPECT_TRUE(persist.Exists("GameEntity"));
  auto loaded = persist.Load<GameEntity>("GameEntity", serializer);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Score, 6);

  writer->writeQueued();
  // Two saves of one record before a round cost one write: score 6 took the place of the queued 5.
  EXPECT_EQ(disk->writesOf("GameEntity").size(), 1u);
  // Decoding the file directly goes around the persist manager, whose answer could come from the
  // queue instead of the disk.
  GameEntity onDisk;
  ASSERT_TRUE(eng::serial::readRecordFile(slurp(file("GameEntity")), onDisk).ok());
  EXPECT_EQ(onDisk.Score, 6);
  // Later saves again shadow the file until their round.
  ASSERT_TRUE(persist.Save("GameEntity", withScore(7), serializer).ok());
  EXPECT_EQ(persist.Load<GameEntity>("GameEntity", serializer)->Score, 7);
}

TEST_F(PersistOverTheWriter, ADeletedRecordIsNotBroughtBackByASaveThatWasStillQueued) {
  ASSERT_TRUE(persist.Save("GameEntity", withScore(1), serializer).ok());
  writer->writeQueued();
  // At this point the file holds score 1 and the queue holds score 2, so Delete has both to deal
  // with.
  ASSERT_TRUE(persist.Save("GameEntity", withScore(2), serializer).ok());
  ASSERT_TRUE(persist.Delete("GameEntity").ok());
  // If Delete left the queued save in place, this flush would create the file again with score 2.
  writer->flush();
  EXPECT_FALSE(std::filesystem::exists(file("GameEntity")));
  EXPECT_FALSE(persist.Exists("GameEntity"));
}

TEST_F(PersistOverTheWriter, AFullDiskIsLoggedOncePerRecordUntilASaveOfItSucceeds) {
  ASSERT_TRUE(persist.Save("GameEntity", withScore(1), serializer).ok());
  writer->flush();
  const std::string whole = slurp(file("GameEntity"));
  disk->fill("GameEntity");
  disk->fill("TasksEntity");
  // Capturing starts after the first good save, so the lines counted below come from the refused
  // rounds alone.
  LogCapture log;
  // A minute of saves at the pace the game makes them, every one refused.
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_TRUE(persist.Save("GameEntity", withScore(100 + frame), serializer).ok()) << "handed over: the refusal comes later";
    ASSERT_TRUE(persist.Save("TasksEntity", withScore(frame), serializer).ok());
    // The round meets the full disk and the engine frame follows it, so each pass gives a refusal
    // the chance to be reported before the next save.
    writer->writeQueued();
    engine.frame();
  }
  // 60 passes over two records make 120 refused saves, yet one line for each record is expected.
  ASSERT_EQ(log.lines.size(), 2u);
  // rfind with position 0 matches at the start of the line or not at all, so this checks the
  // prefix and leaves the rest of the line free.
  EXPECT_EQ(log.lines[0].rfind("error: cannot save GameEntity to " + file("GameEntity").string(), 0), 0u) << log.lines[0];
  EXPECT_EQ(log.lines[1].rfind("error: cannot save TasksEntity to " + file("TasksEntity").string(), 0), 0u) << log.lines[1];
  EXPECT_EQ(slurp(file("GameEntity")), whole) << "the old record stays whole";

  // TasksEntity stays full but is not saved again, so the lines that follow concern GameEntity
  // alone.
  disk->heal("GameEntity");
  log.lines.clear();
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(persist.Save("GameEntity", withScore(200 + frame), serializer).ok());
    writer->writeQueued();
    engine.frame();
  }
  // Three saves succeed and one line results: recovery is reported at the first success after a
  // refusal, and the later saves are silent.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"info: saved GameEntity to " + file("GameEntity").string() + " again"}));
  EXPECT_EQ(persist.Load<GameEntity>("GameEntity", serializer)->Score, 202);
}

// Here Save itself returns the failure, unlike a full disk, where the handover succeeds. Both feed
// the same once-per-record report: five failures give one line, and the next good save gives the
// "again" line.
TEST_F(PersistOverTheWriter, ASerializerThatFailsCountsAsARefusedSaveOfThatRecord) {
  struct Failing final : ISerializer {
    PersistStatus Serialize(ConstObjectRef, std::string&, TextEncoding) override { return PersistStatus::failure("refused"); }
    PersistStatus Deserialize(std::string_view, TextEncoding, ObjectRef) override { return PersistStatus::failure("refused"); }
  } failing;
  LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(persist.Save("GameEntity", withScore(i), failing).ok());
  EXPECT_EQ(log.lines.size(), 1u);
  ASSERT_TRUE(persist.Save("GameEntity", withScore(9), serializer).ok());
  // No engine frame runs after this, so the "again" line must be logged by the time flush returns.
  writer->flush();
  EXPECT_TRUE(log.contains("info: saved GameEntity to " + file("GameEntity").string() + " again"));
}
