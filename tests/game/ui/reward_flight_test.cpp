#include <gtest/gtest.h>

#include "game/board/reward/reward_anim.hpp"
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

}  // namespace
