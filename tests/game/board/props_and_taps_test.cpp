/*
 * Checks which of several possible actions a tap on the board starts, and what that action costs
 * and scores. The order shown here is special ball first, then an aimed prop that the player owns,
 * then the merge of a touching group. Props are set up in two steps, a count in progress and an
 * open prop tip. Later tests cover taps that must do nothing: during a blocking command, on walls
 * or empty space, or under a screen control.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace {

using board_testing::BoardTest;
using game::EBallType;
using game::EPropType;
using game::EGameFinishWarningStaus;

// Counts the countdown stops among the recorded warnings. It is used as a sign that the tap was
// accepted, even when no ball changed.
int stops(testing_support::GameHarness& h) {
  int n = 0;
  for (auto& w : h.eventsOf<game::EventGameFinishWarning>()) n += w.Staus == EGameFinishWarningStaus::EStop;
  return n;
}

TEST_F(BoardTest, AbsorbPropMergesEveryBallOfTheGradeIntoTheTappedOne) {
  progress().ChangePropAbsorbCount(2, false);
  propTips().OpenPropTip(EPropType::EBallAbsorb, true);
  auto& a = place(2, {-3.5f, -7.0f});
  // The three 4s lie 3.5 apart and do not touch, so a plain group merge could not join them; the
  // 32 between them is of another grade and must stay.
  place(2, {0.0f, -7.0f});
  place(2, {3.5f, -7.0f});
  place(5, {-1.8f, -7.0f});
  settle();
  tap(a);
  h.frames(3);
  EXPECT_EQ(progress().PropAbsrobCount(), 1);
  EXPECT_EQ(stops(h), 1);
  settle(0.6);
  EXPECT_EQ(a.Number(), 8) << "three 4s make 12, rounded down to 8";
  EXPECT_EQ(boardBalls().size(), 2u);
  // Scored like a normal merge, by the grade of the result: 8 is grade 3. Two balls are destroyed,
  // since the tapped one is kept.
  EXPECT_EQ(progress().Score(), 3);
  EXPECT_EQ(progress().DesBall(), 2);
  auto props = h.eventsOf<game::EPropStausChange>();
  ASSERT_FALSE(props.empty());
  EXPECT_EQ(props.back().Count, -1);
  EXPECT_TRUE(props.back().IsShowTip);
}

TEST_F(BoardTest, AbsorbPropOnALoneGradeSpendsNothingButUsesTheTap) {
  progress().ChangePropAbsorbCount(1, false);
  propTips().OpenPropTip(EPropType::EBallAbsorb, true);
  // Two touching 8s would merge, but the tapped grade has no other ball: the tap is used up.
  auto& lone = place(5, {-3.0f, -7.0f});
  auto pair = row(3, 2, 1.0f);
  settle();
  tap(lone);
  h.frames(3);
  settle(0.6);
  // The prop is kept, yet the countdown stop below shows that the tap was taken. All three balls
  // remain.
  EXPECT_EQ(progress().PropAbsrobCount(), 1);
  EXPECT_EQ(stops(h), 1);
  EXPECT_EQ(boardBalls().size(), 3u);
  EXPECT_EQ(progress().Score(), 0);
}

TEST_F(BoardTest, HammerDestroysTheGradeWithoutScore) {
  progress().ChangePropHammerCount(1, false);
  propTips().OpenPropTip(EPropType::EHammer, true);
  auto threes = row(3, 3);
  auto& other = place(6, {3.5f, -7.0f});
  settle();
  tap(*threes[1]);
  h.frames(3);
  EXPECT_EQ(progress().PropHammerCount(), 0);
  settle(0.5);
  ASSERT_EQ(boardBalls().size(), 1u);
  EXPECT_EQ(boardBalls().front(), &other);
  EXPECT_EQ(progress().Score(), 0);
  // Unlike the absorb prop, the hammer also takes the tapped ball, and its balls add nothing to
  // the destroyed count, the score or the merge tasks.
  EXPECT_EQ(progress().DesBall(), 0);
  EXPECT_EQ(tasks().Progress(game::ETaskType::EMergeTimes, 0), 0);
}

TEST_F(BoardTest, PropAimWithoutPropsFallsThroughToTheGroup) {
  // The tip is open but no hammer was given to the player, so the tap merges the two 8s into a 16
  // and scores 4.
  propTips().OpenPropTip(EPropType::EHammer, true);
  auto pair = row(3, 2);
  settle();
  tap(*pair[0]);
  h.frames(3);
  settle(0.6);
  EXPECT_EQ(pair[0]->Number(), 16);
  EXPECT_EQ(progress().Score(), 4);
}

TEST_F(BoardTest, SpecialBallWinsOverPropAndGroup) {
  progress().ChangePropHammerCount(1, false);
  propTips().OpenPropTip(EPropType::EHammer, true);
  auto& pp = place(EBallType::EPP, 0, {0, -7.0f});
  settle();
  tap(pp);
  h.frames(3);
  EXPECT_EQ(progress().PropHammerCount(), 1) << "the special ball's own command ran, not the prop";
  EXPECT_EQ(stops(h), 1);
  settle(0.5);
  EXPECT_TRUE(boardBalls().empty());
}

TEST_F(BoardTest, PropWinsOverGroup) {
  progress().ChangePropHammerCount(1, false);
  propTips().OpenPropTip(EPropType::EHammer, true);
  auto pair = row(3, 2);
  settle();
  tap(*pair[0]);
  h.frames(3);
  settle(0.5);
  EXPECT_TRUE(boardBalls().empty()) << "the hammer took both";
  // A group merge would have left a 16 on the board and scored 4, so an empty board with no score
  // proves that the hammer ran.
  EXPECT_EQ(progress().Score(), 0);
}

TEST_F(BoardTest, PayPalBallBlocksTapsUntilItsCommandIsDone) {
  auto& pp = place(EBallType::EPP, 0, {-3.0f, -7.0f});
  auto pair = row(3, 2, 0.5f);
  settle();
  tap(pp);
  h.frames(3);
  auto& commands = h.service<game::ICommand>();
  // The flag is up while the PayPal ball's command runs, and a tap in that time is dropped, not
  // queued. The same tap works once the flag is down.
  EXPECT_TRUE(commands.IsForbidInputCommand());
  tap(*pair[0]);
  h.frames(3);
  EXPECT_EQ(pair[1]->Staus(), game::EBallStaus::EInBoard) << "the second tap is ignored";
  settle(0.5);
  EXPECT_FALSE(commands.IsForbidInputCommand());
  tap(*pair[0]);
  h.frames(3);
  settle(0.6);
  EXPECT_EQ(pair[0]->Number(), 16);
}

TEST_F(BoardTest, The2048BallBurstsOnceAndScoresItsGrade) {
  auto& top = place(11, {0, -7.0f});
  settle();
  EXPECT_TRUE(top.m_OutLine->gameObject().activeSelf()) << "the 2048 ball is always outlined";
  tap(top);
  h.frames(3);
  tap(top);  // a second tap while it bursts
  h.frames(3);
  h.advance(0.8);
  EXPECT_TRUE(boardBalls().empty());
  // The score is the grade, 11, and one ball is destroyed. If the second tap had started another
  // burst, these counts and the single event below would show it.
  EXPECT_EQ(progress().Score(), 11);
  EXPECT_EQ(progress().DesBall(), 1);
  h.advance(0.3);
  EXPECT_EQ(h.countEvents("EventBoom2048"), 1u);
  // Every ball the pool made is free again, so the burst kept none.
  EXPECT_EQ(pools().PoolBall()->Count(), static_cast<int>(pools().PoolBall()->AllBalls().size()));
}

TEST_F(BoardTest, TapOnTheWallOrEmptySpaceDoesNothing) {
  auto pair = row(3, 2);
  settle();
  // Just beyond the inner wall, then the middle of the board far above the settled pair. Neither
  // may even stop a countdown, hence no warning events at all.
  h.tapWorld({game::BoardLayout::kInnerHalfWidth + 0.3f, 0});
  h.tapWorld({0, 0});
  h.frames(4);
  EXPECT_EQ(boardBalls().size(), 2u);
  EXPECT_TRUE(h.eventsOf<game::EventGameFinishWarning>().empty());
}

TEST_F(BoardTest, APressThatAScreenControlTookNeverReachesTheBoard) {
  auto pair = row(3, 2);
  settle();
  // A control over the whole screen: the press selects it.
  auto* cover = game::ui_build::button(&h.engine().find("UIRoot")->transform(), "Cover", eng::ui::RectDef::stretch(),
                                       game::palette::kGreen);
  h.frame();
  tap(*pair[0]);
  settle(0.6);
  EXPECT_NE(eng::ui::EventSystem::current()->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(boardBalls().size(), 2u) << "the balls under the control do not merge";
  h.engine().destroy(cover);
  // The cover is gone only after this frame; the same tap then shows that the cover alone held the
  // merge back.
  h.frame();
  tap(*pair[0]);
  settle(0.6);
  EXPECT_EQ(boardBalls().size(), 1u) << "without the control the same tap merges";
}

}  // namespace
