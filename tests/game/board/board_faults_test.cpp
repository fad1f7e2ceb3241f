/*
 * Covers merges cut short by a change of game status and balls handed back to the pool more than
 * once. A typical case lays out three touching balls, taps one, runs three frames so the merge is
 * still animating, then sends the status change and checks score, counters and pool. The rule
 * behind all of it is that a ball is either in use or free in the pool, once.
 */
#include <gtest/gtest.h>

#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace {

using board_testing::BoardTest;
using game::Ball;
using game::EGameStatus;

void request(testing_support::GameHarness& h, EGameStatus s) {
  game::KorvexEx::Call(game::EventGameStausChange(s));
  // The frames let the handlers of the event and the board act before the caller looks.
  h.frames(2);
}

struct ClearedCase {
  EGameStatus status;
};

class ClearedMerge : public BoardTest, public ::testing::WithParamInterface<EGameStatus> {};

// A merge still animating when a status change clears the runner reports nothing afterwards, and
// none of its balls goes back to the pool twice.
TEST_P(ClearedMerge, ReachesNoLaterGame) {
  // A start value other than zero shows both faults: a merge that still reports and a counter that
  // was reset.
  progress().AddDesBall(29);
  auto group = row(3, 3);
  settle();
  tap(*group[0]);
  h.frames(3);
  const int level = progress().GameLevel();
  request(h, GetParam());
  // A second is long enough for any callback left over from the merge to show up.
  h.advance(1.0);
  EXPECT_EQ(progress().Score(), 0);
  EXPECT_EQ(progress().DesBall(), 29);
  EXPECT_EQ(progress().GameLevel(), level);
  auto* pool = pools().PoolBall();
  for (Ball* b : pool->AllBalls()) {
    const bool free = pool->IsFree(b);
    // Exactly one must hold: the ball is free, or it has a status other than ENone. Free with a
    // status and unpooled without one both fail.
    EXPECT_NE(free, b->Staus() != game::EBallStaus::ENone) << b->gameObject().name();
  }
  EXPECT_FALSE(h.logContains("returned twice"));
}

INSTANTIATE_TEST_SUITE_P(Board, ClearedMerge,
                         ::testing::Values(EGameStatus::ToRestart, EGameStatus::ToHome, EGameStatus::ToFail));

// The tapped ball carries the merged number from the start of the animation, so the cut leaves one
// ball of 16 and not three of grade 3.
TEST_F(BoardTest, AClearedMergeLeavesItsTargetWithTheMergedNumber) {
  auto group = row(3, 3);
  settle();
  tap(*group[0]);
  h.frames(3);
  request(h, EGameStatus::ToFail);
  EXPECT_EQ(group[0]->Number(), 16);
  EXPECT_EQ(group[0]->Staus(), game::EBallStaus::EInBoard);
  EXPECT_EQ(boardBalls().size(), 1u);
  EXPECT_EQ(group[1]->Staus(), game::EBallStaus::ENone) << "the leaving balls are back in the pool";
}

TEST_F(BoardTest, PoolRefusesASecondReturn) {
  Ball& b = place(2, {0, -7});
  b.ToReturnNoAnim();
  auto* pool = pools().PoolBall();
  const int free = pool->Count();
  EXPECT_FALSE(pool->Return(&b));
  EXPECT_EQ(pool->Count(), free);
  // An animation may report its end after the ball has already gone back, and that must not add it
  // again.
  b.OnReturnAfter();  // a late callback
  EXPECT_EQ(pool->Count(), free);
}

// Speed and spin from the last use must not carry over to the next one.
TEST_F(BoardTest, RentedBallStartsAtRest) {
  Ball& b = place(2, {0, 0});
  b.Rigidbody()->setVelocity({5, 9});
  b.Rigidbody()->setAngularVelocity(300);
  h.frame();
  b.ToReturnNoAnim();
  Ball* again = nullptr;
  // The pool may hand out other balls first, so each wrong one goes straight back; 100 tries bound
  // the search.
  for (int i = 0; i < 100 && again != &b; ++i) {
    again = Ball::CreateInstance(pools());
    if (again != &b) again->ToReturnNoAnim();
  }
  ASSERT_EQ(again, &b) << "the pool hands the ball out again";
  EXPECT_EQ(b.Rigidbody()->velocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(b.Rigidbody()->angularVelocity(), 0.0f);
}

TEST_F(BoardTest, QueriesSkipBallsThatAreLeaving) {
  auto group = row(3, 3);
  settle();
  progress().ChangePropHammerCount(1, false);
  tap(*group[0]);  // a merge: two of them are leaving now
  h.frames(3);
  // Three frames in, the target already counts as grade 4, while the two leaving balls no longer
  // count as grade 3.
  EXPECT_EQ(board().GetBallsByGrade(4).size(), 1u);
  EXPECT_TRUE(board().GetBallsByGrade(3).empty());
  EXPECT_EQ(board().GetMaxGrade(), 4);
  settle(0.6);
  EXPECT_FALSE(h.logContains("returned twice"));
}

}  // namespace
