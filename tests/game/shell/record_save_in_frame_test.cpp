// Saves made inside a frame wait for the frame's end: a merge that changes the progress record
// three times writes it once, and nothing is lost when the frame is the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/serial/record_file.hpp"
#include "game/shell/entity/game_entity_excute.hpp"
#include "tests/game/shell/record_fixture.hpp"

using game::GameEntity;
using game::GameEntityExcute;
using Log = std::vector<std::string>;

namespace {

// Runs a piece of code in the update of a frame, as game code does.
struct InFrame : eng::Component {
  std::function<void()> work;
  void update() override {
    // Taken first: the work may end the engine, and this component with it.
    auto job = std::move(work);
    work = nullptr;
    if (job) job();
  }
};

struct SavesInFrame : record_test::RecordWorld {
  SavesInFrame() {
    game.Load(persist);
    log.clear();
    runner = engine.createObject("runner")->addComponent<InFrame>();
  }
  void frameDoing(std::function<void()> work) {
    runner->work = std::move(work);
    dynamic_cast<eng::VirtualClock&>(engine.clock()).advance(1.0 / 60.0);
    engine.frame();
  }
  GameEntity saved() const {
    GameEntity e;
    EXPECT_TRUE(eng::serial::readRecordFile(fileOf("GameEntity"), e).ok());
    return e;
  }
  std::size_t saves() const { return static_cast<std::size_t>(std::count(log.begin(), log.end(), "save GameEntity")); }

  GameEntityExcute game;
  InFrame* runner = nullptr;
};

}  // namespace

TEST(RecordSaveInFrame, AMergeInAFrameWritesTheRecordOnceAtItsEnd) {
  SavesInFrame w;
  w.frameDoing([&] {
    // What a merge does: destroyed balls (past the level threshold), then the score.
    w.game.AddDesBall(31);
    w.game.AddScore(5);
    EXPECT_EQ(w.saves(), 0u) << "nothing is written while the frame runs";
    EXPECT_EQ(w.saved().Score, 0);
  });
  EXPECT_EQ(w.log, (Log{"event ELevelUp", "event EDesBallCountChange", "event EScoreChange", "save GameEntity"}));
  const GameEntity file = w.saved();
  EXPECT_EQ(file.DesBall, 31);
  EXPECT_EQ(file.GameLevel, 2);
  EXPECT_EQ(file.Score, 5);

  w.frameDoing([] {});
  EXPECT_EQ(w.saves(), 1u) << "a frame without changes writes nothing";
  w.frameDoing([&] { w.game.AddScore(1); });
  EXPECT_EQ(w.saves(), 2u);
  EXPECT_EQ(w.saved().Score, 6);
}

TEST(RecordSaveInFrame, OutsideAFrameEverySaveIsWrittenAtOnce) {
  SavesInFrame w;
  w.game.AddScore(2);
  EXPECT_EQ(w.log, (Log{"save GameEntity", "event EScoreChange"}));
  EXPECT_EQ(w.saved().Score, 2);
}

// A quit ends the frame first (the frame's end writes), so only the events that come in the
// middle of a frame need to write at once.
TEST(RecordSaveInFrame, FocusLossAndPauseWriteAChangeOfTheFrameAtOnce) {
  const std::function<void(eng::Engine&)> events[] = {
      [](eng::Engine& e) { e.setFocus(false); },
      [](eng::Engine& e) { e.setPaused(true); },
  };
  for (std::size_t i = 0; i < std::size(events); ++i) {
    SCOPED_TRACE(i);
    SavesInFrame w;
    w.frameDoing([&] {
      w.game.AddScore(7);
      events[i](w.engine);
      EXPECT_EQ(w.saves(), 1u) << "written before the frame goes on";
      EXPECT_EQ(w.saved().Score, 7);
    });
    EXPECT_EQ(w.saves(), 1u) << "and not again at the end of the frame";
  }
}

TEST(RecordSaveInFrame, AnExecutorGoingAwayMidFrameWritesWhatWaits) {
  SavesInFrame w;
  auto other = std::make_unique<GameEntityExcute>();
  other->Load(w.persist);
  w.log.clear();
  w.frameDoing([&] {
    other->AddScore(9);
    other.reset();
    EXPECT_EQ(w.saves(), 1u);
  });
  EXPECT_EQ(w.saves(), 1u);
  EXPECT_EQ(w.saved().Score, 9);
}
