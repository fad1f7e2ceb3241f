/*
 * Runs the lottery drum on simulated physics and checks that it delivers the given result whatever
 * the balls do. A draw goes through StartLotto, a wait for IsCreateComplete, five RollOnce calls,
 * RollSpecial, a last RollOnce and StopLotto; RunReplay covers a whole draw in one call. The rolls
 * return handles that finish over later frames, so runUntil steps the engine until a condition
 * holds or its time in seconds is used up.
 */
#include "game/lottery/drum/lotto_physic.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/lottery/drum/drum_template.hpp"
#include "game/lottery/drum/lotto_phy_ball.hpp"
#include "game/lottery/drum/lotto_phy_circle.hpp"
#include "tests/support/drum_rig.hpp"

namespace {

using test_support::DrumRig;

TEST(LottoDrum, EveryReplayEndsAndPullsTheResultInOrder) {
  const std::vector<std::vector<int>> results = {
      {12, 45, 3, 59, 0, 17},
      {7, 14, 21, 28, 35, 14},  // the lucky number equals a normal one: it has a ball of its own
      {59, 58, 57, 56, 55, 0},
  };
  for (std::uint64_t seed : {1u, 2u}) {
    for (const auto& r : results) {
      // A new rig for each run, so neither recycled balls nor random state carry over from the
      // previous result.
      DrumRig rig(seed);
      std::vector<int> pulled;
      ASSERT_TRUE(rig.RunReplay(r, pulled)) << "seed " << seed;
      EXPECT_EQ(pulled, r);
      EXPECT_EQ(rig.drum().activeCount(), 0u) << "the stop leaves no ball in the drum";
      EXPECT_FALSE(rig.drum().IsCreateComplete);
      EXPECT_FALSE(rig.drum().rod()->turning());
    }
  }
}

TEST(LottoDrum, ThirtyFiveBallsDropWithTwoOfADuplicatedNumber) {
  DrumRig rig;
  rig.drum().StartLotto(35, {7, 14, 21, 28, 35, 14}, 0, 59);
  EXPECT_TRUE(rig.drum().rod()->turning());
  // Allows 0.45 s for each ball plus one second: 35 x 0.45 + 1 = 16.75 s.
  ASSERT_TRUE(rig.runUntil([&] { return rig.drum().IsCreateComplete; }, 35 * 0.45 + 1));
  auto numbers = rig.drum().activeNumbers();
  ASSERT_EQ(numbers.size(), 35u);
  // Once as a normal ball and once as the lucky one.
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 14), 2);
  // Sorting brings equal numbers together, so adjacent_find sees every repeat. Only 14 may have
  // one.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end(), [](int a, int b) { return a == b && a != 14; }), numbers.end());
  for (int n : numbers) EXPECT_TRUE(n >= 0 && n <= 59);
}

TEST(LottoDrum, TheBallsTumbleInsideTheDrum) {
  DrumRig rig;
  rig.drum().StartLotto(35, {1, 2, 3, 4, 5, 6}, 0, 59);
  ASSERT_TRUE(rig.runUntil([&] { return rig.drum().IsCreateComplete; }, 20));
  // The condition is never true, so this simply lets five seconds pass. The result is ignored
  // because it can only report a time-out.
  rig.runUntil([] { return false; }, 5);
  auto* wall = rig.drum().wall();
  const auto centre = wall->transform().localPosition();
  auto* balls = rig.drum().BallParent.get();
  ASSERT_TRUE(balls);
  int inside = 0, moving = 0;
  for (std::size_t i = 0; i < balls->transform().childCount(); ++i) {
    auto* b = balls->transform().child(i)->gameObject().getComponent<game::LottoPhyBall>();
    // Sleeping balls are not in play. As the count must still reach 35, a ball asleep too early
    // fails the test just like one outside the wall.
    if (!b || b->IsSleep) continue;
    const auto p = b->transform().localPosition();
    const float d = std::hypot(p.x - centre.x, p.y - centre.y);
    inside += d < game::DrumShape::kInnerRadius;
    // Slower than 0.1 counts as resting. Some balls may lie still at any moment, so only more than
    // ten have to move.
    moving += b->body() && std::hypot(b->body()->velocity().x, b->body()->velocity().y) > 0.1f;
  }
  EXPECT_EQ(inside, 35) << "no ball escapes the wall";
  EXPECT_GT(moving, 10) << "the rod and the wall keep them moving";
}

TEST(LottoDrum, AStuckBallIsLandedByTheTimeOut) {
  DrumRig rig;
  // Without the tray a pulled ball would fall for ever.
  rig.engine().find("Canvas/LottoPhysic/Tray")->setActive(false);
  // With the tray off, the pulled ball has nothing to land on and only the time-out can end the
  // pull. The number it reports must still be the right one.
  std::vector<int> pulled;
  ASSERT_TRUE(rig.RunReplay({9, 8, 7, 6, 5, 4}, pulled)) << "the replay still ends";
  EXPECT_EQ(pulled, (std::vector<int>{9, 8, 7, 6, 5, 4}));
}

TEST(LottoDrum, PullsAndTheLuckyPhaseOutsideTheirTime) {
  DrumRig rig;
  auto& d = rig.drum();
  d.StartLotto(35, {10, 20, 30, 40, 50, 5}, 0, 59);
  ASSERT_TRUE(rig.runUntil([&] { return d.IsCreateComplete; }, 20));
  // The lucky phase has work to do only after the five normal pulls. Called earlier it finishes at
  // once and changes nothing, as the pulls below still come in order.
  auto special = d.RollSpecial();
  EXPECT_TRUE(special.isDone()) << "six left: nothing to do";
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) {
    auto pull = d.RollOnce();
    ASSERT_TRUE(rig.runUntil([&] { return pull.isDone(); }, 5));
    got.push_back(pull.result());
  }
  EXPECT_EQ(got, (std::vector<int>{10, 20, 30, 40, 50}));
  // 35 - 5 = 30: a pulled ball no longer counts as active.
  EXPECT_EQ(d.activeCount(), 30u);
  auto lucky = d.RollSpecial();
  ASSERT_TRUE(rig.runUntil([&] { return lucky.isDone(); }, 20));
  auto last = d.RollOnce();
  ASSERT_TRUE(rig.runUntil([&] { return last.isDone(); }, 5));
  EXPECT_EQ(last.result(), 5);
  // All six numbers are out, so the handle is done immediately and -1 stands for "no ball". 0
  // could not, being a real number.
  auto none = d.RollOnce();
  ASSERT_TRUE(none.isDone());
  EXPECT_EQ(none.result(), -1);
  auto after = d.RollSpecial();
  EXPECT_TRUE(after.isDone());
  d.StopLotto();
  EXPECT_EQ(d.activeCount(), 0u);
  EXPECT_GE(d.recycledCount(), 35u) << "every ball waits for the next draw";
}

TEST(LottoDrum, ASecondDrawReusesTheBalls) {
  DrumRig rig;
  std::vector<int> pulled;
  ASSERT_TRUE(rig.RunReplay({1, 2, 3, 4, 5, 6}, pulled));
  // Both parents are added up, so a ball that has moved from one to the other does not change the
  // total.
  const auto made = rig.engine().find("Canvas/LottoPhysic/Balls")->transform().childCount() +
                    rig.engine().find("Canvas/LottoPhysic/Front")->transform().childCount();
  pulled.clear();
  ASSERT_TRUE(rig.RunReplay({6, 5, 4, 3, 2, 1}, pulled));
  EXPECT_EQ(pulled, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  const auto after = rig.engine().find("Canvas/LottoPhysic/Balls")->transform().childCount() +
                     rig.engine().find("Canvas/LottoPhysic/Front")->transform().childCount();
  EXPECT_EQ(after, made) << "no new ball objects";
}

}  // namespace
