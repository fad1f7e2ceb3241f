/*
 * Exercises a writer that queues whole-file saves, keeps the newest contents for each file, and
 * puts them on disk in rounds. A scripted disk records the writes and can hold or refuse them, so
 * the tests compare what was submitted, what unwritten() still shows and what reached the folder.
 * Manual mode writes when told to, Thread mode writes in the background, and Inline mode writes
 * inside submit(). Refusals reach the submitter's callback and are logged once per run of
 * failures. The later tests attach the writer to an engine, whose frames deliver outcomes and
 * whose loss of focus, pause and shutdown flush the queue.
 */
#include "engine/io/save_writer.hpp"

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/scripted_disk.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using namespace eng::io;
using test_support::LogCapture;
using test_support::ScriptedDisk;
using test_support::slurp;
using test_support::TempFolder;

namespace {

// The folder is declared first and so removed last. Writers are locals of the tests and are gone
// before it, which matters because a writer still writes its queue when destroyed.
struct WriterFixture : ::testing::Test {
  TempFolder dir;
  std::shared_ptr<ScriptedDisk> disk = std::make_shared<ScriptedDisk>();
  std::filesystem::path file(const std::string& name) const { return dir / name; }
};

using SaveWriterTest = WriterFixture;

}  // namespace

// A hundred saves of one file and two of another become two writes in one round. A newer save
// replaces the queued contents but keeps the file's place in the order.
TEST_F(SaveWriterTest, ManyChangesOfAFileAreOneWriteOfTheLastAndReadsSeeThemBeforeTheDisk) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Manual, disk});
  for (int i = 1; i <= 100; ++i) EXPECT_TRUE(w.submit(file("GameEntity"), "score " + std::to_string(i)).ok());
  w.submit(file("TasksEntity"), "tasks 1");
  w.submit(file("TasksEntity"), "tasks 2");
  EXPECT_FALSE(std::filesystem::exists(file("GameEntity"))) << "nothing is written before the round";
  EXPECT_EQ(w.unwritten(file("GameEntity")), "score 100");
  EXPECT_EQ(w.unwritten(file("ExtraEntity")), std::nullopt);

  EXPECT_EQ(w.writeQueued(), 2u);
  EXPECT_EQ(disk->writes(), (std::vector<ScriptedDisk::Write>{{"GameEntity", "score 100"}, {"TasksEntity", "tasks 2"}}))
      << "in the order the files were first handed in";
  EXPECT_EQ(slurp(file("GameEntity")), "score 100");
  EXPECT_EQ(slurp(file("TasksEntity")), "tasks 2");
  EXPECT_EQ(disk->folderFlushes(), 1) << "one flush of the folder for the round";
  EXPECT_EQ(w.unwritten(file("GameEntity")), std::nullopt);
  // A call with an empty queue writes nothing and does not count as a round, as the statistics
  // below confirm.
  EXPECT_EQ(w.writeQueued(), 0u);
  const SaveWriterStats s = w.stats();
  // 100 saves of GameEntity and 2 of TasksEntity; replaced saves are counted as well.
  EXPECT_EQ(s.submitted, 102u);
  EXPECT_EQ(s.writes, 2u);
  EXPECT_EQ(s.rounds, 1u);
}

TEST_F(SaveWriterTest, SavesHandedInDuringAWriteWaitAndOnlyTheLatestFollowsIt) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Thread, disk});
  disk->hold();
  w.submit(file("GameEntity"), "v1");
  // Without this wait the thread might not have taken "v1" yet. The later saves would then replace
  // it in the queue, and the disk would see "v50" alone.
  disk->waitForWrites(1);
  // The writer is stuck inside the disk; the frame's hand-ins and reads do not wait for it.
  for (int i = 2; i <= 50; ++i) w.submit(file("GameEntity"), "v" + std::to_string(i));
  w.submit(file("ExtraEntity"), "e1");
  // Two versions are pending now, "v1" inside the disk and "v50" in the queue, and a read must
  // give the newer one.
  EXPECT_EQ(w.unwritten(file("GameEntity")), "v50");
  EXPECT_EQ(w.unwritten(file("ExtraEntity")), "e1");
  // The release has to come before the flush, which waits for the held write and would otherwise
  // never return.
  disk->release();
  w.flush();

  EXPECT_EQ(disk->writesOf("GameEntity"), (std::vector<std::string>{"v1", "v50"})) << "in order, the last one last";
  EXPECT_EQ(disk->writesOf("ExtraEntity"), (std::vector<std::string>{"e1"}));
  EXPECT_FALSE(disk->overlapped()) << "never two writes of one file at once";
  EXPECT_EQ(slurp(file("GameEntity")), "v50");
  EXPECT_EQ(w.unwritten(file("GameEntity")), std::nullopt);
}

// In thread mode a flush returns after the background write has finished, so the file can be read
// right away. Because of the flush between them, the two saves are not merged.
TEST_F(SaveWriterTest, AFlushWaitsForAWriteUnderWay) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Thread, disk});
  w.submit(file("GameEntity"), "one");
  w.flush();
  EXPECT_EQ(slurp(file("GameEntity")), "one");
  w.submit(file("GameEntity"), "two");
  w.flush();
  EXPECT_EQ(slurp(file("GameEntity")), "two");
  EXPECT_EQ(disk->writesOf("GameEntity"), (std::vector<std::string>{"one", "two"}));
}

// Inline mode is left out because its queue is empty once submit() returns.
TEST_F(SaveWriterTest, AWriterThatGoesWritesWhatIsQueuedFirst) {
  for (auto mode : {SaveWriter::Mode::Thread, SaveWriter::Mode::Manual}) {
    {
      // No flush follows: the destructor at the end of this block has to write the queue.
      SaveWriter w(SaveWriter::Options{mode, disk});
      // The mode's number makes the two texts differ, so the second pass cannot succeed on the
      // file left by the first.
      w.submit(file("GameEntity"), "last words " + std::to_string(static_cast<int>(mode)));
    }
    EXPECT_EQ(slurp(file("GameEntity")), "last words " + std::to_string(static_cast<int>(mode)));
  }
}

// Each file has its own run of refusals. The first refusal of a run is logged, the following ones
// are silent, and the first success ends the run with one line of its own.
TEST_F(SaveWriterTest, ARefusingDiskIsLoggedOncePerFileUntilASaveOfItSucceeds) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Manual, disk});
  w.submit(file("GameEntity"), "old");
  w.flush();
  disk->fill("GameEntity");
  disk->fill("TasksEntity");
  std::vector<std::string> outcomes;
  LogCapture log;
  for (int i = 0; i < 20; ++i) {
    // The callback refers to a local declared after the writer, so it must have run before the
    // test ends. The flush in the same pass sees to that.
    w.submit(file("GameEntity"), "new " + std::to_string(i), "GameEntity",
             [&](const IoStatus& s) { outcomes.push_back(s.ok() ? "ok" : "refused"); });
    // No name is given here, yet the log calls it TasksEntity, so the file's name serves as the
    // default.
    w.submit(file("TasksEntity"), "tasks");
    w.flush();
  }
  ASSERT_EQ(log.lines.size(), 2u) << "one line for each file";
  // rfind() from position 0 tests whether the line begins with this text.
  EXPECT_EQ(log.lines[0].rfind("error: cannot save GameEntity to " + file("GameEntity").string() + ": cannot write", 0), 0u)
      << log.lines[0];
  EXPECT_TRUE(log.contains("No space left on device"));
  EXPECT_TRUE(log.contains("error: cannot save TasksEntity"));
  EXPECT_EQ(outcomes, std::vector<std::string>(20, "refused")) << "every refusal still reaches its saver";
  EXPECT_EQ(slurp(file("GameEntity")), "old") << "the old file stays whole";
  EXPECT_EQ(w.unwritten(file("GameEntity")), std::nullopt) << "a refused write leaves the disk's bytes the latest";
  // 20 passes with two refused files each.
  EXPECT_EQ(w.stats().refused, 40u);

  disk->heal("GameEntity");
  log.lines.clear();
  // Three successes after the refusals, but only the first one is news for the log.
  for (int i = 0; i < 3; ++i) {
    w.submit(file("GameEntity"), "back " + std::to_string(i));
    w.flush();
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"info: saved GameEntity to " + file("GameEntity").string() + " again"}));
  EXPECT_EQ(slurp(file("GameEntity")), "back 2");

  log.lines.clear();
  // GameEntity succeeded in between, so this starts a new run for it, while TasksEntity has been
  // failing since the beginning.
  disk->fill("GameEntity");
  w.submit(file("GameEntity"), "refused again");
  w.submit(file("TasksEntity"), "still refused");
  w.flush();
  ASSERT_EQ(log.lines.size(), 1u) << "a new run of refusals of GameEntity is logged; TasksEntity's goes on unlogged";
  EXPECT_TRUE(log.contains("error: cannot save GameEntity"));
}

// refuse() reports a save that failed before there were bytes to write. It shares the per-file log
// state with refused writes, so five calls give one line and the next good write announces the
// recovery.
TEST_F(SaveWriterTest, RefusalsFoundBeforeTheDiskFollowTheSameRule) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Manual, disk});
  LogCapture log;
  for (int i = 0; i < 5; ++i) w.refuse(file("GameEntity"), "GameEntity", "the serializer failed");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"error: cannot save GameEntity to " + file("GameEntity").string() +
                                                 ": the serializer failed (not logged again until a save of it succeeds)"}));
  w.submit(file("GameEntity"), "fine");
  w.flush();
  EXPECT_TRUE(log.contains("info: saved GameEntity to " + file("GameEntity").string() + " again"));
}

// Inline mode needs no flush, and the returned status carries the disk's own answer instead of a
// mere acceptance. Missing parent folders are created on the way.
TEST_F(SaveWriterTest, InlineWritesBeforeSubmitReturnsAndReportsTheDisksRefusal) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Inline, disk});
  EXPECT_TRUE(w.submit(file("sub/GameEntity"), "in a new folder").ok());
  EXPECT_EQ(slurp(file("sub/GameEntity")), "in a new folder");
  EXPECT_EQ(w.unwritten(file("sub/GameEntity")), std::nullopt);
  // The scripted disk goes by the bare file name, so this also covers the file in the subfolder.
  disk->fill("GameEntity");
  LogCapture log;
  const IoStatus refused = w.submit(file("sub/GameEntity"), "no room");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("No space left on device"), std::string::npos);
  EXPECT_TRUE(log.contains("error: cannot save GameEntity"));
  EXPECT_EQ(slurp(file("sub/GameEntity")), "in a new folder");
}

// Dropping takes one file out of the queue and leaves the other saves in place.
TEST_F(SaveWriterTest, ADroppedSaveIsNeverWritten) {
  SaveWriter w(SaveWriter::Options{SaveWriter::Mode::Manual, disk});
  w.submit(file("GameEntity"), "doomed");
  w.submit(file("TasksEntity"), "kept");
  w.drop(file("GameEntity"));
  EXPECT_EQ(w.unwritten(file("GameEntity")), std::nullopt);
  w.flush();
  EXPECT_FALSE(std::filesystem::exists(file("GameEntity")));
  EXPECT_EQ(slurp(file("TasksEntity")), "kept");
}

// The engine's writer: outcomes come back in the frame, and the program's leaving waits for the disk.
namespace {

// Installs a manual writer in an engine. The engine is declared first, because the writer's
// initializer uses it and members are built in order of declaration.
struct EngineWithWriter {
  explicit EngineWithWriter(std::shared_ptr<SaveDisk> disk)
      : engine(eng::EngineConfig{std::make_shared<eng::VirtualClock>()}),
        writer(SaveWriter::install(engine, SaveWriter::Options{SaveWriter::Mode::Manual, std::move(disk)})) {}
  eng::Engine engine;
  std::shared_ptr<SaveWriter> writer;
};

}  // namespace

// Leaving the program may be the last chance to write, so these three events flush the queue,
// while an ordinary frame or a return to the program does not.
TEST_F(SaveWriterTest, FocusLossPauseAndQuitWaitUntilTheQueuedSavesAreOnTheDisk) {
  struct Case {
    const char* what;
    void (*leave)(eng::Engine&);
  };
  const Case cases[] = {
      {"focus loss", [](eng::Engine& e) { e.setFocus(false); }},
      {"pause", [](eng::Engine& e) { e.setPaused(true); }},
      {"quit", [](eng::Engine& e) { e.shutdown(); }},
  };
  for (const Case& c : cases) {
    // A new engine for each case, since the last one shuts its engine down.
    EngineWithWriter world(disk);
    EXPECT_EQ(SaveWriter::find(world.engine), world.writer);
    world.writer->submit(file("GameEntity"), std::string("before ") + c.what);
    world.engine.frame();
    world.engine.setFocus(true);
    world.engine.setPaused(false);
    // The file still holds the text of the previous case, or does not exist in the first one.
    EXPECT_NE(slurp(file("GameEntity")), std::string("before ") + c.what) << "a frame, focus and resume do not wait: " << c.what;
    c.leave(world.engine);
    EXPECT_EQ(slurp(file("GameEntity")), std::string("before ") + c.what) << c.what;
  }
}

// With an engine, writing and reporting are separate steps: writeQueued() does the disk work, and
// the next frame runs the callback.
TEST_F(SaveWriterTest, TheEnginesFrameDeliversTheOutcomesOnItsOwnThread) {
  EngineWithWriter world(disk);
  disk->fill("GameEntity");
  bool heard = false;
  world.writer->submit(file("GameEntity"), "x", "GameEntity", [&](const IoStatus& s) { heard = !s.ok(); });
  world.writer->writeQueued();
  // Capturing starts after the write, so the error line found below was logged by the frame as
  // well.
  LogCapture log;
  EXPECT_FALSE(heard) << "not before the frame";
  world.engine.frame();
  EXPECT_TRUE(heard);
  EXPECT_TRUE(log.contains("error: cannot save GameEntity"));
}

TEST(SaveWriterWithoutEngine, TheRealDiskReplacesFilesAtomicallyInEveryMode) {
  for (auto mode : {SaveWriter::Mode::Thread, SaveWriter::Mode::Inline, SaveWriter::Mode::Manual}) {
    TempFolder dir;
    // No disk is named, so the writer uses the real one. It is declared after the folder and
    // therefore gone before the folder is removed.
    SaveWriter w(SaveWriter::Options{mode});
    w.submit(dir / "GameEntity", "first");
    w.flush();
    // 6 + 1 + 11 = 18 bytes. The length is given because a plain C string would end at the zero
    // and lose the rest.
    w.submit(dir / "GameEntity", std::string("second\0with a zero", 18));
    w.flush();
    EXPECT_EQ(slurp(dir / "GameEntity"), std::string("second\0with a zero", 18));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
  }
}
