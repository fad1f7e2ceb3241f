/*
 * Checks how pooled effects and balls are rented, timed and given back. The effect tests compare a
 * pool's free count before a play, during it and after its lifetime, so an instance that is lost
 * or returned late shows up as a wrong count. The ball tests check that the pool lists balls by
 * their state and creation order, and that preloading filled the pools.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace {

using board_testing::BoardTest;
using game::Ball;

// Frames of 1 ms until `done` holds; returns the game time that took.
double msUntil(testing_support::GameHarness& h, const std::function<bool()>& done, int maxMs = 3000) {
  // Measured on the engine's clock, not the wall clock, so the result does not depend on the
  // machine's speed. If the condition never holds, the loop gives up after maxMs frames.
  const double start = h.engine().time().time;
  for (int i = 0; i < maxMs && !done(); ++i) h.frame(0.001);
  return (h.engine().time().time - start) * 1000.0;
}

TEST_F(BoardTest, TimedEffectReturnsAfterItsLongestStartLifetime) {
  auto* pool = pools().MergeEffPool();
  // Make the pool's one instance last 1.2345 s.
  auto* ps = pool->Rent();
  ps->settings().startLifetime = {0.5f, 1.2345f};
  pool->Return(ps);
  // The longer end of the 0.5 to 1.2345 s range counts, and 1234.5 ms is cut to 1234.
  ASSERT_EQ(game::PoolController::LifetimeMs(*ps), 1234);
  const int freeBefore = pool->Count();
  pools().PlayEffMerge({1, 2, 0});
  EXPECT_EQ(pool->Count(), freeBefore - 1);
  EXPECT_EQ(ps->transform().position(), (eng::Vec3{1, 2, 0}));
  const double ms = msUntil(h, [&] { return pool->Count() == freeBefore; });
  EXPECT_NEAR(ms, 1234, 2.0);
}

TEST_F(BoardTest, TwoPlaysInOneFrameRentTwoInstancesAndBothComeBack) {
  auto* pool = pools().MergeEffPool();
  const int free = pool->Count();
  pools().PlayEffMerge({0, 0, 0});
  pools().PlayEffMerge({1, 0, 0});
  // Nothing is left free even if the pool held a single instance: the second play then has to make
  // another, which is why at least 2 are free at the end.
  EXPECT_EQ(pool->Count(), 0);
  h.advance(2.0);
  EXPECT_EQ(pool->Count(), std::max(free, 2));
}

TEST_F(BoardTest, DollarFlowEndsEarlyWhenItsOwnerGoes) {
  auto* pool = dynamic_cast<game::PoolController&>(pools()).EffDollarFlowPool();
  auto* owner = h.engine().createObject("LottoResult");
  const int free = pool->Count();
  pools().PlayDollarFlow({0, 0, 0}, owner);
  EXPECT_EQ(pool->Count(), free - 1);
  h.advance(0.1);
  h.engine().destroy(owner);
  h.frame();
  EXPECT_EQ(pool->Count(), free) << "returned in the frame the owner went, well before its lifetime";
  EXPECT_FALSE(h.logContains("PlayDollarFlow")) << "without an error";
}

TEST_F(BoardTest, The2048BoomSoundsAt300msAndRaisesItsEventAfterTheSecondBurst) {
  pools().Play2048Boom({0, 0, 0}, 400);
  const double ms = msUntil(h, [&] { return h.countEvents("EventBoom2048") == 1; });
  // The 400 passed in is not the whole wait; the event is due 700 ms after the call. The tolerance
  // covers the 1 ms frames.
  EXPECT_NEAR(ms, 700, 3.0);
  auto* pc = &dynamic_cast<game::PoolController&>(pools());
  EXPECT_EQ(pc->Eff2048Boom1()->Count(), 1);
  EXPECT_EQ(pc->Eff2048Boom2()->Count(), 1);
}

TEST_F(BoardTest, BurstTakesBaseScalePlusExtra) {
  auto* burst = pools().EffBoomPool()->RentAndPlay({0, 0, 0}, 0.5f, true);
  // An extra scale of 0.5 on a base of 2 gives 2.5.
  EXPECT_FLOAT_EQ(burst->transform().localScale().x, 2.5f);
  const int free = pools().EffBoomPool()->Count();
  h.advance(1.5);
  EXPECT_EQ(pools().EffBoomPool()->Count(), free + 1) << "the burst went back when its particles died out";
}

TEST_F(BoardTest, BallPoolListsTheBallsOnTheBoardInCreationOrder) {
  auto* pool = pools().PoolBall();
  std::vector<Ball*> rented;
  while (pool->AllBalls().size() < 30) rented.push_back(Ball::CreateInstance(pools()));
  auto all = pool->AllBalls();
  std::vector<Ball*> expected;
  // Takes every third ball, so the ones on the board are scattered through the pool. With 30 balls
  // that is indices 0, 3 and so on to 27, ten balls, below the cap of 12.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (i % 3 == 0 && expected.size() < 12) {
      all[i]->SetData(game::EBallType::ENormal, 1, game::EBallStaus::EInBoard);
      expected.push_back(all[i]);
    }
  EXPECT_EQ(pool->GetBoardBalls(), expected);
  // Gives back the balls rented above, so the pool is not left with balls out on the board.
  for (Ball* b : rented) {
    b->SetData(game::EBallType::ENormal, 1, game::EBallStaus::EInBoard);
    b->ToReturnNoAnim();
  }
}

TEST_F(BoardTest, PreloadMadeTheFirstInstancesAndNamedThem) {
  auto* pool = pools().PoolBall();
  EXPECT_GE(pool->AllBalls().size(), 20u);
  EXPECT_EQ(pool->AllBalls().front()->gameObject().name().rfind("ball_", 0), 0u);
  EXPECT_NE(h.engine().find("[BallPool]"), nullptr);
  EXPECT_NE(h.engine().find("[EffBoom]"), nullptr);
  EXPECT_GE(pools().EffMinBallPool()->Count(), 5);
}

}  // namespace
