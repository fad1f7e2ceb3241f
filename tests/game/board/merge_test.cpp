/*
 * Checks what a tap on a group of equal balls does to the board, the score, the tasks and the
 * finish countdown. Each test lays out balls through the fixture, lets them settle, taps one, runs
 * a few frames for the tap to take effect and then settles again until the merge animation is
 * over. The order matters: the other balls leave the board at once, but score and counters move
 * only when the animation ends.
 */
#include <gtest/gtest.h>

#include "game/board/board/board_template.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace {

using board_testing::BoardTest;
using game::ETaskType;

// The result is the sum rounded down to a power of two, and the score is the grade of that result.
// Two 8s make 16, grade 4, so 4 points; five 2s make 10, rounded down to 8, grade 3, so 3 points.
struct MergeCase {
  int grade;
  int count;
  int number;  // of the tapped ball afterwards
  int score;
  int destroyed;
  int bigMerges;   // merges of five or more
  int merges2048;
};

class Merges : public BoardTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merges, GroupMergesIntoTheTappedBall) {
  const MergeCase c = GetParam();
  auto balls = row(c.grade, c.count);
  settle();
  game::Ball& tapped = *balls.front();
  // Kept as a base because the test checks the increase in destroyed balls, not the total.
  const auto des0 = progress().DesBall();
  tap(tapped);
  h.frames(3);
  EXPECT_EQ(boardBalls().size(), 1u) << "the others have left the board at once";
  EXPECT_EQ(progress().Score(), 0) << "nothing counts before the animation ends";
  settle(0.6);
  ASSERT_EQ(boardBalls().size(), 1u);
  EXPECT_EQ(boardBalls().front(), &tapped);
  EXPECT_EQ(tapped.Number(), c.number);
  EXPECT_EQ(progress().Score(), c.score);
  EXPECT_EQ(progress().DesBall() - des0, c.destroyed);
  EXPECT_EQ(tasks().Progress(ETaskType::EMergeTimes, 0), 1);
  EXPECT_EQ(tasks().Progress(ETaskType::EMergeNumberTimes, 4), c.bigMerges);
  EXPECT_EQ(tasks().Progress(ETaskType::EMerge2048, 2048), c.merges2048);
  EXPECT_EQ(h.countEvents("EScoreChange"), 1u);
  EXPECT_EQ(h.countEvents("EDesBallCountChange"), 1u);
  EXPECT_EQ(pools().PoolBall()->GetBoardBalls().size(), 1u);
}

// The pairs of rows probe the rounding and the limits: three 8s (24) still give 16 but destroy one
// ball more, four 2s stay below the merge of five that five 2s reach, and three 1024s (3072) stop
// at 2048.
INSTANTIATE_TEST_SUITE_P(Board, Merges,
                         ::testing::Values(MergeCase{3, 2, 16, 4, 1, 0, 0},     // two 8s
                                           MergeCase{3, 3, 16, 4, 2, 0, 0},     // three 8s
                                           MergeCase{1, 5, 8, 3, 4, 1, 0},      // five 2s
                                           MergeCase{1, 4, 8, 3, 3, 0, 0},      // four 2s
                                           MergeCase{10, 2, 2048, 11, 1, 0, 1},  // two 1024s
                                           MergeCase{10, 3, 2048, 11, 2, 0, 1}));

TEST_F(BoardTest, SingleBallTapDoesNothingAndKeepsTheCountdown) {
  // The height is the floor plus the ball's radius: a grade 4 ball is 0.7 + 0.1 * 4 = 1.1 across,
  // so its centre lies 0.55 up.
  auto& lone = place(4, {0, game::BoardLayout::kFloorY + 0.55f});
  settle();
  game::KorvexEx::Call(game::EventGameStausChange(game::EGameStatus::ToFinishWarning));
  auto& gc = dynamic_cast<game::GameController&>(controller());
  ASSERT_TRUE(gc.IsWarning());
  tap(lone);
  h.frames(3);
  EXPECT_EQ(lone.Number(), 16);
  EXPECT_EQ(lone.Staus(), game::EBallStaus::EInBoard);
  EXPECT_TRUE(gc.IsWarning());
  for (auto& w : h.eventsOf<game::EventGameFinishWarning>())
    EXPECT_NE(w.Staus, game::EGameFinishWarningStaus::EStop) << "a tap that merges nothing does not stop the countdown";
}

TEST_F(BoardTest, MergeTapStopsARunningCountdown) {
  auto pair = row(2, 2);
  settle();
  game::KorvexEx::Call(game::EventGameStausChange(game::EGameStatus::ToFinishWarning));
  tap(*pair[0]);
  h.frames(3);
  auto warnings = h.eventsOf<game::EventGameFinishWarning>();
  // Exactly two events, in order: the countdown starting, then the merge stopping it. A second
  // stop from the same tap would fail here.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].Staus, game::EGameFinishWarningStaus::ERunnning);
  EXPECT_EQ(warnings[1].Staus, game::EGameFinishWarningStaus::EStop);
  EXPECT_FALSE(dynamic_cast<game::GameController&>(controller()).IsWarning());
}

struct BonusCase {
  int count;        // 2s in the merged row
  int resultGrade;  // of the tapped ball afterwards
  bool bonus;
};

class BonusAbsorb : public BoardTest, public ::testing::WithParamInterface<BonusCase> {};

// Beside the row lie a ball of the merge's result and two 256s: whichever ball the bonus picks,
// another ball of its grade is there for it to absorb.
TEST_P(BonusAbsorb, OnlyAMergeOfFourOrMoreStartsIt) {
  const auto c = GetParam();
  auto group = row(1, c.count);
  const float floor = game::BoardLayout::kFloorY;
  place(c.resultGrade, {1.0f, floor + 0.5f * (0.7f + 0.1f * c.resultGrade)});
  place(8, {2.4f, floor + 0.75f});
  place(8, {4.2f, floor + 0.75f});
  settle();
  ASSERT_EQ(boardBalls().size(), static_cast<std::size_t>(c.count + 3));
  tap(*group.front());
  h.frames(3);
  settle(2.0);
  EXPECT_EQ(group.front()->Grade, c.resultGrade);
  // The row leaves one ball beside the three placed ones, so 4 remain without a bonus and 3 with
  // it. Three 2s make 6, rounded down to 4 (grade 2); four or five make 8 (grade 3).
  EXPECT_EQ(boardBalls().size(), c.bonus ? 3u : 4u) << "a bonus absorb merges one pair more";
}

INSTANTIATE_TEST_SUITE_P(Board, BonusAbsorb,
                         ::testing::Values(BonusCase{3, 2, false}, BonusCase{4, 3, true}, BonusCase{5, 3, true}));

}  // namespace
