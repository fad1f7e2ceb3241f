/*
 * Runs the board in a booted game and checks how new balls drop, how touching equal balls are
 * grouped and outlined, and when a pile at the top edge asks for the finish warning. The link and
 * pile tests place balls by hand, let them settle, queue a check through the controller and read
 * the outlines or recorded events some frames later. Rest is judged against the position saved by
 * an earlier check, so the first check of a pile cannot raise the warning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/board/command/action_command.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace {

using board_testing::BoardTest;
using game::Ball;
using game::BoardLayout;
using game::EBallType;
using game::EGameStatus;

// Each comparison adds 1 or 0. The recorded events pile up over frames, so the result is a running
// total and not the count of the last check.
int finishRequests(testing_support::GameHarness& h) {
  int n = 0;
  for (auto& e : h.eventsOf<game::EventGameStausChange>()) n += e.GameStatus == EGameStatus::ToFinishWarning;
  return n;
}

struct DropTest : BoardTest {
  void SetUp() override {
    BoardTest::SetUp();
    // Start over as a new game would, with the loops running.
    board().NormalStart();
  }
};

TEST(Drops, FirstDropOfABoardGoesLeft) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToPlay());
  auto balls = h.board()->GetBoardBalls();
  ASSERT_EQ(balls.size(), 1u) << "the first drop comes at once";
  EXPECT_LT(balls[0]->CenterPos().x, 0);
}

TEST_F(DropTest, DropsAlternateHalvesJustInsideTheWallsBelowTheEdge) {
  std::vector<Ball*> order;
  // Collects balls in the order they first appear, and the search keeps a ball from being listed
  // twice. The limit of 60 frames ends the loop if drops stop coming.
  for (int i = 0; i < 60 && order.size() < 8; ++i) {
    for (Ball* b : boardBalls())
      if (std::find(order.begin(), order.end(), b) == order.end()) {
        order.push_back(b);
        EXPECT_LT(b->CenterPos().y, BoardLayout::kTopEdgeY) << "starts below the edge";
      }
    h.frame();
  }
  ASSERT_GE(order.size(), 8u);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const float x = order[i]->CenterPos().x;
    // Compares neighbouring drops only, so the test does not depend on which half the first one
    // takes.
    if (i > 0) {
      EXPECT_NE(x < 0, order[i - 1]->CenterPos().x < 0) << "drop " << i << " at x " << x;
    }
    EXPECT_LT(std::abs(x), BoardLayout::kInnerHalfWidth);
    EXPECT_TRUE(order[i]->IsNormal()) << "no special balls while the cash service is not ready";
    EXPECT_GE(order[i]->Grade, 1);
    EXPECT_LE(order[i]->Grade, 3) << "small board: grades 1 to 3 drop";
  }
}

TEST_F(DropTest, NoDropWhileABallTouchesTheTopEdge) {
  // Held across the top edge, weightless, like the top of a pile that reached it.
  Ball& stuck = place(4, {0, BoardLayout::kTopEdgeY});
  const float gravity = stuck.Rigidbody()->gravityScale();
  // Without gravity the ball stays across the edge; otherwise it would fall clear and let drops
  // start again.
  stuck.Rigidbody()->setGravityScale(0);
  h.frame();
  ASSERT_TRUE(board().CheckOutRange());
  const auto count = boardBalls().size();
  h.advance(2.0);
  EXPECT_EQ(boardBalls().size(), count) << "no drop while the edge is touched";
  // Gravity is put back before the ball is returned, so it does not go back weightless.
  stuck.Rigidbody()->setGravityScale(gravity);
  stuck.ToReturnNoAnim();
  h.advance(1.1);
  // The old count included the stuck ball. Returning it leaves one fewer, and a single new drop
  // makes up the number.
  EXPECT_GE(boardBalls().size(), count) << "drops resume within a second";
}

TEST_F(DropTest, BiggestBallRaisesTheDroppedGrades) {
  // With the loops stopped, balls come only from the calls below, so the last one on the board is
  // the one just dropped.
  board().StopAllLoops();
  place(9, {0, BoardLayout::kFloorY + 0.9f});
  std::set<int> grades;
  for (int i = 0; i < 40; ++i) {
    board().DropOneBall();
    grades.insert(board().GetBoardBalls().back()->Grade);
  }
  EXPECT_TRUE(grades.count(4) || grades.count(5)) << "a 512 lets 16s and 32s drop";
  EXPECT_LE(*grades.rbegin(), 5);
}

TEST_F(BoardTest, TouchingEqualBallsAreOutlinedAndOthersAreNot) {
  auto pair = row(3, 2);
  auto& lone = place(5, {3.0f, -7.0f});
  auto& pp = place(EBallType::EPP, 0, {-0.3f, -7.0f});
  settle();
  controller().AddCheckInterBallsCmd([&](game::ActionCommand& c) { board().CheckLinkedBallsAndOutline(c); });
  // Long enough for the outline to finish fading in, which the alpha of 1 below needs.
  h.advance(0.4);
  EXPECT_TRUE(pair[0]->m_OutLine->gameObject().activeSelf());
  EXPECT_TRUE(pair[1]->m_OutLine->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(pair[0]->m_OutLine->color().a, 1.0f) << "faded in";
  EXPECT_FALSE(lone.m_OutLine->gameObject().activeSelf());
  EXPECT_FALSE(pp.m_OutLine->gameObject().activeSelf()) << "special balls are never outlined";
  auto group = pair[0]->GetInterBallLinked();
  EXPECT_EQ(group.size(), 2u);
  EXPECT_EQ(group.front(), pair[0]);
  EXPECT_TRUE(pp.GetSameGradeColliders().empty());
}

TEST_F(BoardTest, LinkedGroupFollowsContactsThroughTheGroup) {
  auto chain = row(2, 4);          // four touching 4s
  place(2, {3.5f, -7.2f});         // a 4 that touches none of them
  settle();
  // Starts from the third ball, which touches only its two neighbours. The first ball can be
  // reached only through the second.
  auto group = chain[2]->GetInterBallLinked();
  EXPECT_EQ(group.size(), 4u);
  EXPECT_EQ(group.front(), chain[2]);
  std::set<Ball*> members(group.begin(), group.end());
  EXPECT_EQ(members, std::set<Ball*>(chain.begin(), chain.end()));
}

// From (3, 4) the squared distance is 9 + 16 = 25, the same as at (0, 5). At (0, 5.1) it is 26.01,
// too large a change. The static body keeps physics from moving the ball in between.
TEST_F(BoardTest, RestTestComparesDistancesFromTheOrigin) {
  Ball& b = place(3, {3, 4});
  b.Rigidbody()->setBodyType(eng::RigidbodyType2D::Static);
  b.SavePositionToLast();
  b.transform().setPosition({0, 5, 0});
  EXPECT_TRUE(b.IsStatic()) << "moved along a circle round the origin: at rest by this rule";
  b.transform().setPosition({0, 5.1f, 0});
  EXPECT_FALSE(b.IsStatic());
}

// A settled pile of balls that cannot merge (PayPal balls and 256s are the same size) fills the
// board to above the top edge.
struct FullBoard : BoardTest {
  std::vector<Ball*> pile;
  void SetUp() override {
    BoardTest::SetUp();
    const float d = 1.5f;
    int i = 0;
    // Rows start half a ball above the floor and go on three balls past the top edge, so the pile
    // still reaches it after sinking. Odd rows are shifted by 0.3, and the factors 1.01 and 1.02
    // leave small gaps so that balls do not start overlapped.
    for (float y = BoardLayout::kFloorY + d / 2; y < BoardLayout::kTopEdgeY + 3 * d; y += d * 1.01f, ++i)
      for (float x = -BoardLayout::kInnerHalfWidth + d / 2 + (i % 2) * 0.3f; x < BoardLayout::kInnerHalfWidth - d / 2;
           x += d * 1.02f)
        pile.push_back(&place(EBallType::EPP, 0, {x, y}));
    settle(6.0);
  }
  void check() {
    controller().AddCheckInterBallsCmd([&](game::ActionCommand& c) { board().CheckLinkedBallsAndOutline(c); });
  }
  Ball* touchingPair() {
    for (Ball* a : pile)
      for (Ball* b : a->GetInterBalls())
        if (b->IsPP()) return a;
    return nullptr;
  }
};

TEST_F(FullBoard, SettledPileAtTheTopEdgeAsksForTheFinishWarningEveryCheck) {
  ASSERT_TRUE(board().CheckOutRange());
  check();  // remembers the positions
  h.frame();
  check();
  h.frame();
  check();
  h.frame();
  EXPECT_EQ(finishRequests(h), 2) << "each check after the first sees the pile at rest";
}

TEST_F(FullBoard, NoWarningWhileTwoEqualBallsTouch) {
  Ball* a = touchingPair();
  ASSERT_NE(a, nullptr);
  Ball* b = nullptr;
  // Takes the last neighbour; any would do, since the whole pile is PayPal balls.
  for (Ball* n : a->GetInterBalls()) b = n;
  a->SwitchType(EBallType::ENormal, false);
  a->SwitchGrade(8, false, nullptr);
  b->SwitchType(EBallType::ENormal, false);
  b->SwitchGrade(8, false, nullptr);
  // Two checks of a pile at rest would raise one warning, so the 0 below comes from the pair that
  // can still merge.
  settle(1.0);
  check();
  h.frame();
  check();
  h.frame();
  EXPECT_EQ(finishRequests(h), 0);
  EXPECT_TRUE(a->m_OutLine->gameObject().activeSelf());
}

TEST_F(BoardTest, AtRestMeansTheSquaredDistanceChangedByLessThanTwoHundredths) {
  Ball& b = place(3, {2, 2});
  b.Rigidbody()->setBodyType(eng::RigidbodyType2D::Static);
  struct Case {
    float change;  // of the squared distance from the origin, from 8
    bool atRest;
  };
  for (auto c : {Case{0.0f, true}, Case{0.019f, true}, Case{-0.019f, true}, Case{0.021f, false}, Case{-0.021f, false},
                 Case{0.5f, false}}) {
    b.transform().setPosition({2, 2, 0});
    b.SavePositionToLast();
    // The y part stays 4, so the squared distance becomes exactly 8 + change: 8.019 is still at
    // rest and 8.021 is not.
    b.transform().setPosition({std::sqrt(4.0f + c.change), 2, 0});
    EXPECT_EQ(b.IsStatic(), c.atRest) << c.change;
  }
}

}  // namespace
