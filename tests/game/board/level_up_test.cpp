/*
 * Drives level-ups on a live board in two ways: by merging past a threshold of destroyed balls,
 * and by raising ELevelUp directly through KorvexEx. The parameterised suites run on the BoardTest
 * fixture and check the level, the task count, which balls leave and the tip shown. The last test
 * boots a ServiceRig instead, because it needs the cash-event service ready, and follows the
 * Amazon quota through a drop, a tap and a level-up. Each direct raise is followed by a frame
 * before the results are read.
 */
#include <gtest/gtest.h>

#include "game/economy/fx/fx_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/board/board_fixture.hpp"
#include "tests/game/economy/service_rig.hpp"

namespace {

using board_testing::BoardTest;
using game::Ball;

struct LevelCase {
  int count;  // balls in the merged group, with 29 destroyed before
  bool levelUp;
};

class LevelTable : public BoardTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, TheLevelRisesOnlyWhenTheCountPassesThirty) {
  const auto c = GetParam();
  // The tapped ball survives its merge, so a group destroys count - 1 balls. Two balls bring the
  // total to 29 + 1 = 30, which is not enough; three bring it to 31 and raise the level by one.
  progress().AddDesBall(29);
  h.clearEvents();
  const int level = progress().GameLevel();
  auto group = row(4, c.count);
  settle();
  tap(*group[0]);
  h.frames(3);
  settle(0.6);
  EXPECT_EQ(progress().DesBall(), 29 + c.count - 1);
  EXPECT_EQ(progress().GameLevel(), level + (c.levelUp ? 1 : 0));
  EXPECT_EQ(h.countEvents("ELevelUp"), c.levelUp ? 1u : 0u);
  EXPECT_EQ(tasks().Progress(game::ETaskType::ELevel, 0), c.levelUp ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Board, LevelTable, ::testing::Values(LevelCase{2, false}, LevelCase{3, true}));

struct ClearCase {
  int biggest;       // grade of the biggest ball (below "2048")
  bool with2048;
  int clearedGrade;  // every normal ball up to this grade leaves; 0: nothing
  const char* tipNumber;
};

class LevelClearing : public BoardTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(LevelClearing, SmallBallsLeaveWithATip) {
  const auto c = GetParam();
  place(c.biggest, {-3.5f, -6.8f});
  if (c.with2048) place(11, {3.5f, -6.8f});
  std::vector<Ball*> small;
  // Grades 1 to 4 (2, 4, 8 and 16) go at x = -1.6, -0.5, 0.6 and 1.7. Their grades all differ, so
  // a ball that leaves does so through the level-up and not through a merge.
  for (int g = 1; g <= 4; ++g) small.push_back(&place(g, {-1.6f + 1.1f * (g - 1), -7.2f}));
  settle();
  // Taken before the level-up, because the check at the end compares against it: the due count may
  // not fall, and must be at least 1 even if it was 0.
  const int ppDue = board().PPQuota().NeedDropCount;
  game::KorvexEx::CallEmpty<game::ELevelUp>();
  h.frame();
  settle(0.6);
  for (Ball* b : small) {
    const bool cleared = b->Grade <= c.clearedGrade;
    EXPECT_EQ(b->Staus() == game::EBallStaus::EInBoard, !cleared) << "grade " << b->Grade;
  }
  auto tips = h.eventsOf<game::EventTipMessage>();
  if (c.tipNumber) {
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].Message,
              std::string("Level up, and diamonds with numbers no more than ") + c.tipNumber + " will be cleared!");
  } else {
    EXPECT_TRUE(tips.empty());
  }
  EXPECT_EQ(tasks().Progress(game::ETaskType::ELevel, 0), 1) << "a level-up counts whatever it clears";
  EXPECT_GE(board().PPQuota().NeedDropCount, std::max(ppDue, 1));
  EXPECT_GE(board().AmaQuota().NeedDropCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Board, LevelClearing,
                         ::testing::Values(ClearCase{6, false, 0, nullptr},  // biggest 64: nothing
                                           ClearCase{7, false, 1, "2"},      // 128: the 2s
                                           ClearCase{8, false, 2, "4"},      // 256: up to 4
                                           ClearCase{9, false, 3, "8"},      // 512: up to 8
                                           ClearCase{10, true, 4, "16"}));   // 1024 and a "2048"

// With the cash-event service ready: the board paces the Amazon ball by its quota.
TEST(LevelUpDrops, ALevelUpMakesAnAmazonBallDueWhenNoneIsOnTheBoardOrDue) {
  economy_test::ServiceRig rig;
  ASSERT_TRUE(rig.boot());
  rig.attribute();
  auto& h = *rig.harness;
  ASSERT_TRUE(h.service<game::IFX>().FxReady());
  ASSERT_TRUE(h.runUntil([&] { return h.board() && h.service<game::IGameController>().IsGameRunning(); }, 120));
  game::GameBoard& board = *h.board();
  // Fresh quotas with one Amazon ball due: the first drop brings it.
  board.NormalStart();
  board.StopAllLoops();
  auto amazonBalls = [&] {
    std::vector<Ball*> out;
    for (Ball* b : board.GetBoardBalls())
      if (b->IsAma()) out.push_back(b);
    return out;
  };
  // Drops only if no Amazon ball is there yet, so exactly one is on the board and none is due
  // either way.
  if (amazonBalls().empty()) board.DropOneBall();
  ASSERT_EQ(amazonBalls().size(), 1u);
  ASSERT_EQ(board.AmaQuota().NeedDropCount, 0);
  // The player taps it away: none on the board, none due.
  board.OnClickAmaBall();
  amazonBalls().front()->ToReturnNoAnim();
  rig.frame();
  ASSERT_TRUE(amazonBalls().empty());
  ASSERT_EQ(board.AmaQuota().ExistCount, 0);

  game::KorvexEx::CallEmpty<game::ELevelUp>();
  rig.frame();
  EXPECT_EQ(board.AmaQuota().NeedDropCount, 1);
  board.DropOneBall();
  EXPECT_EQ(amazonBalls().size(), 1u) << "the next drop is the Amazon ball the level-up made due";
}

}  // namespace
