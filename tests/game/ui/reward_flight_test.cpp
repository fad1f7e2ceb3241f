#include <gtest/gtest.h>

#include <cmath>

#include "game/board/reward/reward_anim.hpp"
#include "tests/game/ui/even_steps.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using game::ERewardAnimIndex;
using game::RewardAnimManager;

struct RewardFlight : ::testing::Test {
  testing_support::GameHarness h;
  RewardAnimManager* anim = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.bootToFirstGame());
    h.frames(2);
    anim = dynamic_cast<RewardAnimManager*>(&h.service<game::IRewardAnim>());
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->IconLayer(), nullptr);
  }
};

TEST_F(RewardFlight, ScatterShowsAtMostEightIconsAndSplitsTheNumberOverThem) {
  struct Case {
    int num;
    std::size_t icons;
    std::vector<int> steps;
  };
  const Case cases[] = {{10, 8, std::vector<int>(8, 1)}, {3, 3, {1, 1, 1}}, {16, 8, std::vector<int>(8, 2)}, {0, 0, {}}};
  for (const auto& c : cases) {
    std::vector<int> steps;
    anim->PlayAnim({0, 0, 0}, {3, 7, 0}, c.num, ERewardAnimIndex::EPP, 200, [&](int n) { steps.push_back(n); });
    EXPECT_EQ(anim->ActiveIconCount(), c.icons) << c.num;
    h.advance(2.0);
    EXPECT_EQ(steps, c.steps) << c.num;
    EXPECT_EQ(anim->ActiveIconCount(), 0u) << c.num << ": every icon is given back";
  }
  EXPECT_EQ(anim->IconCount(), 8u) << "icons are reused";
}

TEST_F(RewardFlight, CircleFlightAlwaysFliesEight) {
  struct Case {
    int number;
    int step;
  };
  for (auto c : {Case{5, 0}, Case{20, 2}}) {
    std::vector<int> steps;
    anim->PlayCircleAnim({0, 0, 0}, {2, 5, 0}, c.number, ERewardAnimIndex::EDA, [&](int n) { steps.push_back(n); });
    h.advance(2.0);
    EXPECT_EQ(steps, std::vector<int>(8, c.step)) << c.number;
    EXPECT_EQ(anim->ActiveIconCount(), 0u);
  }
}

TEST_F(RewardFlight, OverlappingFlightsDeliverEachArrivalToItsOwnStarter) {
  std::vector<int> first, second;
  anim->PlayAnim({0, 0, 0}, {3, 7, 0}, 8, ERewardAnimIndex::EPP, 200, [&](int n) { first.push_back(n); });
  h.advance(0.3);
  anim->PlayAnim({0, 0, 0}, {-3, 7, 0}, 24, ERewardAnimIndex::EDA, 200, [&](int n) { second.push_back(n); });
  EXPECT_EQ(anim->ActiveIconCount(), 16u) << "the second flight takes fresh icons";
  h.advance(2.0);
  EXPECT_EQ(first, std::vector<int>(8, 1));
  EXPECT_EQ(second, std::vector<int>(8, 3));
}

TEST_F(RewardFlight, ATargetStraightAboveABurstPointKeepsItsHeight) {
  // A radius of 0 puts every burst point on the start, whose x the target shares: the glide's
  // curve has no width to follow, and the icon must not jump or vanish.
  std::vector<int> steps;
  anim->PlayAnim({0, 0, 0}, {0, 5, 0}, 1, ERewardAnimIndex::ETick, 0, [&](int n) { steps.push_back(n); });
  h.advance(2.0);
  EXPECT_EQ(steps, std::vector<int>{1});
}

TEST_F(RewardFlight, TheNameStackDecidesWhichScreenAnimates) {
  struct Step {
    bool push;
    const char* name;
    const char* top;
  };
  const Step steps[] = {
      {false, "UILuckySpin", ""},  // nothing to pop
      {true, "UILuckySpin", "UILuckySpin"},
      {true, "UIRdmTrophyPP", "UIRdmTrophyPP"},
      {false, "UILuckySpin", "UIRdmTrophyPP"},  // not on top: stays
      {false, "UIRdmTrophyPP", "UILuckySpin"},
      {false, "UILuckySpin", ""},
  };
  for (const auto& s : steps) {
    if (s.push)
      anim->SetTopUI(s.name);
    else
      anim->RemoveTopUI(s.name);
    EXPECT_EQ(anim->GetTopUI(), s.top) << (s.push ? "push " : "pop ") << s.name;
  }
}

// ------------------------------------------------------------------ the scatter flight's path

struct ScatterPath : RewardFlight {
  eng::Vec2 inLayer(eng::Vec3 world) { return anim->IconLayer()->transform().inverseTransformPoint({world.x, world.y}); }
  // The first icon's place in the icon layer after each frame, from the frame after the start.
  std::vector<eng::Vec3> trackFirstIcon(int frames) {
    std::vector<eng::Vec3> out;
    eng::Transform* icon = anim->IconLayer()->transform().child(0);
    for (int i = 0; i < frames; ++i) {
      h.frame();
      out.push_back(icon->localPosition());
    }
    return out;
  }
};

TEST_F(ScatterPath, TheBurstTheDipAndTheGlideMoveLinearly) {
  anim->PlayAnim({0, 0, 0}, {3, 7, 0}, 1, ERewardAnimIndex::EPP, 200, nullptr);
  const auto path = trackFirstIcon(40);
  // 0.2 s each at 60 frames a second: burst in frames 1-12, dip in 13-24, glide in 25-36. The
  // frames next to a phase's ends are left out, so a phase starting a frame early or late does not
  // matter.
  auto xs = [&](int from, int to) {
    std::vector<float> v;
    for (int f = from; f <= to; ++f) v.push_back(path[static_cast<std::size_t>(f - 1)].x);
    return v;
  };
  auto ys = [&](int from, int to) {
    std::vector<float> v;
    for (int f = from; f <= to; ++f) v.push_back(path[static_cast<std::size_t>(f - 1)].y);
    return v;
  };
  // The burst point is random; the longer of its two offsets shows the ease best.
  const auto bx = xs(2, 10), by = ys(2, 10);
  if (std::abs(bx.back() - bx.front()) > std::abs(by.back() - by.front()))
    screens_testing::expectEvenSteps(bx, "burst x");
  else
    screens_testing::expectEvenSteps(by, "burst y");
  screens_testing::expectEvenSteps(ys(14, 22), "dip");
  screens_testing::expectEvenSteps(xs(26, 34), "glide");
}

TEST_F(ScatterPath, TheGlideRisesOnAQuarterCircleFromTheBurstPointToTheTarget) {
  // A radius of 0 puts the burst point on the start.
  const eng::Vec3 targetWorld{3, 7, 0};
  anim->PlayAnim({0, 0, 0}, targetWorld, 1, ERewardAnimIndex::EPP, 0, nullptr);
  const eng::Vec2 b = inLayer({0, 0, 0});
  const eng::Vec2 to = inLayer(targetWorld);
  ASSERT_GT(std::abs(to.x - b.x), 1.0f);
  int gliding = 0;
  for (const eng::Vec3& p : trackFirstIcon(45)) {
    const float t = (p.x - b.x) / (to.x - b.x);
    if (!(t > 0.0f && t < 1.0f)) continue;  // not yet gliding, or arrived
    ++gliding;
    const float expected = b.y + (to.y - b.y) * (1 - std::sqrt(1 - t * t));
    EXPECT_NEAR(p.y, expected, std::abs(to.y - b.y) * 1e-3f) << "at t " << t;
  }
  EXPECT_GE(gliding, 8);
}

TEST_F(ScatterPath, AGlideStraightUpKeepsTheDippedHeightUntilItArrives) {
  // The target has the burst point's x: the curve has no width to follow.
  float arrivalY = 0;
  bool arrived = false;
  eng::Transform* icon = nullptr;
  anim->PlayAnim({0, 0, 0}, {0, 5, 0}, 1, ERewardAnimIndex::ETick, 0, [&](int) {
    arrived = true;
    arrivalY = icon->localPosition().y;
  });
  icon = anim->IconLayer()->transform().child(0);
  const eng::Vec2 b = inLayer({0, 0, 0});
  float lowest = b.y;
  for (const eng::Vec3& p : trackFirstIcon(40)) {
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "the icon never takes a height that is not a number";
    lowest = std::min(lowest, p.y);
  }
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrivalY, lowest) << "it arrives at the bottom of its dip";
  EXPECT_GE(b.y - lowest, 60.0f);
  EXPECT_LT(b.y - lowest, 100.0f);
}

}  // namespace
