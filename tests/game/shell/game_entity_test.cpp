/*
 * Checks how GameEntityExcute changes the game-progress record and in which order a change is
 * saved and announced. Progress writes a chosen starting record, loads it and clears the log, so a
 * test sees what its own calls cause: save and event lines in log, event arguments in payloads,
 * and the file itself through saved(). Where a change raises an event, the save comes first, so a
 * handler that reads the file finds the new value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/serial/record_file.hpp"
#include "game/shell/entity/game_entity_excute.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/shell/record_fixture.hpp"
#include "tests/support/fixture_files.hpp"

using game::GameEntity;
using game::GameEntityExcute;
using Log = std::vector<std::string>;

namespace {

// An executor over a record file that holds `start`.
struct Progress : record_test::RecordWorld {
  explicit Progress(GameEntity start = newRecord()) {
    // The UUID must be filled in: a record with an empty one is refused on loading and replaced by
    // defaults, which would lose the starting values.
    start.UUID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    writeFile("GameEntity", eng::serial::writeRecordFile(start));
    game.Load(persist);
    log.clear();
    payloads.clear();
  }
  static GameEntity newRecord() { return GameEntity{}; }
  // Reads the file anew on each call, so it shows what is on disk and not what the executor holds
  // in memory.
  GameEntity saved() const {
    GameEntity e;
    EXPECT_TRUE(eng::serial::readRecordFile(fileOf("GameEntity"), e).ok());
    return e;
  }
  GameEntityExcute game;
};

// The default threshold of 30 and level 1 are those of a new record, so withDesBall(29) stands one
// ball short of the threshold.
GameEntity withDesBall(std::int64_t desBall, std::int64_t next = 30, std::int32_t level = 1) {
  GameEntity e;
  e.DesBall = desBall;
  e.NextLevelDesBall = next;
  e.GameLevel = level;
  return e;
}

TEST(GameEntityRecord, ANewRecordMatchesTheGoldenFile) {
  // The seed is fixed because the GUID is part of the golden file; another seed would change the
  // file's text.
  record_test::RecordWorld world(/*seed=*/7);
  GameEntityExcute game;
  game.Load(world.persist);
  // Defaults, every member in declaration order and the GUID of the seeded source last.
  test_support::expectGolden("shell/GameEntity.new", world.fileOf("GameEntity"));
  EXPECT_EQ(world.log, (Log{"save GameEntity"})) << "a new record is saved at once";
  EXPECT_EQ(game.GameLevel(), 1);
  EXPECT_EQ(game.Theme(), 4);
  EXPECT_EQ(game.NextLevelDesBall(), 30);
  EXPECT_TRUE(game.FirstGame());
}

struct DesBallCase {
  const char* name;
  GameEntity start;
  std::int32_t add;
  std::int64_t desBall, next;
  std::int32_t level;
  bool levelUp;
};

TEST(GameEntityRecord, DestroyedBallsRaiseTheLevelOnlyPastTheThreshold) {
  // The level rises when the count exceeds the threshold, and the threshold then moves up by 30.
  // 29 + 1 = 30 is not above 30 and stays; 29 + 2 = 31 gives level 2 and threshold 60. One call
  // raises one level at most: 0 + 100 also stops at level 2 and 60, although 100 is past 60, and
  // the next ball, 101, brings level 3 and 90.
  const DesBallCase cases[] = {
      {"29 -> 30 stays", withDesBall(29), 1, 30, 30, 1, false},
      {"29 -> 31 rises", withDesBall(29), 2, 31, 60, 2, true},
      {"31 on a new record", GameEntity{}, 31, 31, 60, 2, true},
      {"30 on a new record", GameEntity{}, 30, 30, 30, 1, false},
      {"one level however far past", withDesBall(0), 100, 100, 60, 2, true},
      {"a later call takes the next", withDesBall(100, 60, 2), 1, 101, 90, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Progress p(c.start);
    EXPECT_EQ(p.game.AddDesBall(c.add), c.levelUp);
    EXPECT_EQ(p.game.DesBall(), c.desBall);
    EXPECT_EQ(p.game.NextLevelDesBall(), c.next);
    EXPECT_EQ(p.game.GameLevel(), c.level);
    const GameEntity file = p.saved();
    EXPECT_EQ(file.DesBall, c.desBall);
    EXPECT_EQ(file.NextLevelDesBall, c.next);
    EXPECT_EQ(file.GameLevel, c.level);
    // The level-up is saved and raised before the count's own save and event.
    const Log expected = c.levelUp ? Log{"save GameEntity", "event ELevelUp", "save GameEntity", "event EDesBallCountChange"}
                                   : Log{"save GameEntity", "event EDesBallCountChange"};
    EXPECT_EQ(p.log, expected);
  }
}

TEST(GameEntityRecord, EventsGoToTheDefaultGroupWithoutAPayload) {
  Progress p;
  p.game.AddScore(10);
  p.game.AddDesBall(31);
  // Raises the level without any balls, with a save and ELevelUp of its own. The 31 balls led from
  // level 1 to 2, and this call leads to 3.
  p.game.EnterNextLevel();
  EXPECT_EQ(p.log, (Log{"save GameEntity", "event EScoreChange", "save GameEntity", "event ELevelUp", "save GameEntity",
                        "event EDesBallCountChange", "save GameEntity", "event ELevelUp"}));
  for (const auto& g : p.groups) EXPECT_EQ(g, "default");
  for (const auto& payload : p.payloads) EXPECT_FALSE(payload.has_value());
  EXPECT_EQ(p.game.GameLevel(), 3);
}

struct ScoreCase {
  const char* name;
  std::int32_t score, high;
  std::int32_t wantHigh;
};

TEST(GameEntityRecord, ClearScoreKeepsTheBetterScore) {
  const ScoreCase cases[] = {
      {"better score becomes the best", 120, 100, 120},
      {"worse score leaves the best", 80, 100, 100},
      {"equal score", 100, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameEntity start;
    start.Score = c.score;
    start.HighScore = c.high;
    Progress p(start);
    // Asked before ClearScore, which sets the score to 0. An equal score breaks no record: 100
    // against 100 is false.
    EXPECT_EQ(p.game.IsBreakRecord(), c.score > c.high);
    p.game.ClearScore();
    EXPECT_EQ(p.game.Score(), 0);
    EXPECT_EQ(p.game.HighScore(), c.wantHigh);
    EXPECT_EQ(p.saved().HighScore, c.wantHigh);
    // One save for both values, so the file cannot hold the cleared score without the new best
    // one.
    EXPECT_EQ(p.log, (Log{"save GameEntity"})) << "no event";
  }
}

TEST(GameEntityRecord, ScoreAddsUpAndIsSavedBeforeItsEvent) {
  Progress p;
  p.game.AddScore(8);
  p.game.AddScore(16);
  EXPECT_EQ(p.game.Score(), 24);
  EXPECT_EQ(p.saved().Score, 24);
  EXPECT_TRUE(p.game.IsBreakRecord());
}

struct PropCase {
  const char* name;
  bool hammer;
  std::int32_t held, change;
  bool immediate;
  std::int32_t total;
};

TEST(GameEntityRecord, PropCountsNeverFallBelowZeroAndReportTheChange) {
  // Totals stop at zero: 2 - 5 and 0 - 1 both end at 0. The call still saves and raises its event
  // when the total stays the same.
  const PropCase cases[] = {
      {"spend the last hammer", true, 1, -1, false, 0},
      {"spend a hammer holding none", true, 0, -1, false, 0},
      {"win three absorbs for an advertisement", false, 0, 3, true, 3},
      {"spend one of two absorbs", false, 2, -1, true, 1},
      {"spend more absorbs than held", false, 2, -5, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameEntity start;
    (c.hammer ? start.PropHammerCount : start.PropAbsrobCount) = c.held;
    Progress p(start);
    if (c.hammer)
      p.game.ChangePropHammerCount(c.change, c.immediate);
    else
      p.game.ChangePropAbsorbCount(c.change, c.immediate);
    EXPECT_EQ(c.hammer ? p.game.PropHammerCount() : p.game.PropAbsrobCount(), c.total);
    const GameEntity file = p.saved();
    EXPECT_EQ(c.hammer ? file.PropHammerCount : file.PropAbsrobCount, c.total);
    EXPECT_EQ(c.hammer ? file.PropAbsrobCount : file.PropHammerCount, 0) << "the other prop is untouched";
    // An ASSERT, because the next line reads the first payload and needs the event to have been
    // raised.
    ASSERT_EQ(p.log, (Log{"save GameEntity", "event EPropStausChange"}));
    const auto* e = std::any_cast<game::EPropStausChange>(&p.payloads.at(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->PropType, c.hammer ? game::EPropType::EHammer : game::EPropType::EBallAbsorb);
    EXPECT_EQ(e->IsOpen, c.total > 0);
    EXPECT_EQ(e->IsShowTip, c.immediate);
    // Count is the change passed in, even where the total stopped at zero: spending five of two
    // absorbs leaves 0 and reports -5. Summing the counts of several events therefore need not
    // give the total.
    EXPECT_EQ(e->Count, c.change) << "the change applied, not the total";
  }
}

TEST(GameEntityRecord, FlagsAreSavedAtOnceExceptRateCountAndFirstClose) {
  Progress p;
  // On a stored 0 this leaves 3, not 2. Neither this setter nor SetFirstClose saves, so both
  // values would be lost if the game ended before another save.
  p.game.SetRateCount(2);
  p.game.SetFirstClose(true);
  EXPECT_EQ(p.game.RateCount(), 3);
  EXPECT_TRUE(p.game.IsFirstClose());
  EXPECT_TRUE(p.log.empty());
  EXPECT_EQ(p.saved().RateCount, 0) << "memory only until the next save";
  EXPECT_FALSE(p.saved().IsFirstClose);

  p.game.UseRate();
  p.game.SetFirstGame(false);
  p.game.SetThemeId(2);
  // UseRate's save writes the whole record, not just its own flag, and so takes the two waiting
  // values along.
  const GameEntity file = p.saved();
  EXPECT_TRUE(file.IsUsedRate);
  EXPECT_FALSE(file.FirstGame);
  EXPECT_EQ(file.Theme, 2);
  EXPECT_EQ(file.RateCount, 3) << "carried by the next save";
  EXPECT_TRUE(file.IsFirstClose);
  EXPECT_EQ(p.log, (Log{"save GameEntity", "save GameEntity", "save GameEntity"}));
  // SaveGame writes without changing anything and raises no event: the log grows from three lines
  // to four.
  p.game.SaveGame();
  EXPECT_EQ(p.log.size(), 4u);
}

TEST(GameEntityRecord, CountersFromAFileStopAtTheirBoundsInsteadOfOverflowing) {
  // The values start at or next to the limits of their types, so a plain addition would overflow,
  // which is undefined for signed integers. PropAbsrobCount starts far below zero, is mended to 0
  // on loading and stays there when one is taken away.
  GameEntity start;
  start.Score = std::numeric_limits<std::int32_t>::max() - 1;
  start.PropHammerCount = std::numeric_limits<std::int32_t>::max();
  start.PropAbsrobCount = std::numeric_limits<std::int32_t>::min();
  start.DesBall = std::numeric_limits<std::int64_t>::max() - 1;
  start.NextLevelDesBall = std::numeric_limits<std::int64_t>::max() - 10;
  start.GameLevel = std::numeric_limits<std::int32_t>::max();
  Progress p(start);
  p.game.AddScore(5);
  p.game.ChangePropHammerCount(1, false);
  p.game.ChangePropAbsorbCount(-1, false);
  // DesBall stops at its maximum, which is above the threshold of maximum - 10, so the level-up
  // branch runs too. There the threshold plus 30 and the level plus one are also held at their
  // maxima.
  p.game.AddDesBall(5);
  EXPECT_EQ(p.game.Score(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(p.game.PropHammerCount(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(p.game.PropAbsrobCount(), 0);
  EXPECT_EQ(p.game.DesBall(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(p.game.NextLevelDesBall(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(p.game.GameLevel(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
