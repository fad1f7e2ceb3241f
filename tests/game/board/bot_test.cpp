/*
 * Lets a bot play ten minutes of game time and checks during play that no ball is lost, doubled or
 * counted as destroyed too often. The checker compares each ball's parent with the pool's free
 * list and gathers failures, which are summed up at the end. Lower bounds on the bot's own
 * statistics then make sure the run really reached merges, fails, revives and restarts.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/board/board_fixture.hpp"
#include "tests/support/board_bot.hpp"

namespace {

// Every ball is in exactly one place: on the board (a child of the container, not free in the
// pool) or free in the pool, once.
struct BallBook {
  int failures = 0;
  void check(game::GameBoard& board, game::BallPool& pool) {
    auto free = pool.FreeList();
    std::set<game::Ball*> freeSet(free.begin(), free.end());
    // The set drops repeats, so a smaller size means that some ball is listed twice.
    if (freeSet.size() != free.size()) fail("a ball is free in the pool twice");
    auto* container = board.Container();
    for (game::Ball* b : pool.AllBalls()) {
      const bool onBoard = b->transform().parent() == container;
      const bool isFree = freeSet.count(b) != 0;
      // The two flags must differ. Both true means a ball in two places, both false a ball in
      // none.
      if (onBoard == isFree) fail(b->gameObject().name() + (onBoard ? " is pooled and on the board" : " is nowhere"));
      if (isFree && b->Staus() != game::EBallStaus::ENone) fail(b->gameObject().name() + " is free but not reset");
    }
  }
  void fail(const std::string& what) {
    // Every failure counts, but only the first five are printed, or one lost ball would be
    // reported at each later check.
    if (++failures <= 5) ADD_FAILURE() << what;
  }
};

TEST(BoardBot, TenMinutesOfPlayKeepEveryBallInOnePlace) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToPlay());
  auto& pools = h.service<game::IPoolController>();
  auto& progress = h.service<game::IEntityManager>().GameEntityExcute();
  BallBook book;
  const auto des0 = progress.DesBall();
  testing_support::BoardBot bot(h, 20260101);
  bot.play(600.0, [&] {
    auto* board = h.board();
    // There may be no board at the moment of a check, and then there is nothing to compare.
    if (!board) return;
    book.check(*board, *pools.PoolBall());
    // A destroyed ball was once on the board: the count never passes the balls that left it.
    std::int64_t trips = 0;
    for (auto* b : pools.PoolBall()->AllBalls()) trips += b->Rentals();
    const auto onBoard = static_cast<std::int64_t>(board->GetBoardBalls().size());
    // Rentals less the balls still lying there is the most that can have left. With 40 rentals and
    // 25 on the board, at most 15 may be destroyed.
    if (progress.DesBall() - des0 > trips - onBoard) book.fail("more balls destroyed than left the board");
  });
  EXPECT_EQ(book.failures, 0);
  const auto& s = bot.stats();
  EXPECT_GT(s.taps, 300);
  EXPECT_GT(s.fails, 3);
  EXPECT_GT(s.revives, 0);
  EXPECT_GT(s.restarts, 0);
  EXPECT_GT(progress.DesBall() - des0, 200) << "the bot merges";
  EXPECT_GT(s.props, 10);
  EXPECT_FALSE(h.logContains("returned twice"));
  std::cerr << "bot: taps " << s.taps << ", props " << s.props << ", fails " << s.fails << ", revives " << s.revives
            << ", restarts " << s.restarts << ", homes " << s.homes << ", destroyed " << progress.DesBall() - des0
            << ", balls made " << pools.PoolBall()->AllBalls().size() << "\n";
}

}  // namespace
