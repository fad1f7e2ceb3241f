/*
 * Shakes and punches swing a transform around its rest value, and the tests sample it frame by
 * frame to check how far it goes and that it comes back. The extremes are gathered over the whole
 * run, and the rest value is compared in the last frame. The random part comes from the engine's
 * generator, so seeding that makes a shake repeatable.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/tween/tween_fixture.hpp"

using namespace eng;

namespace {

using Shakes = TweenFixture;

// 0.5 s are 30 frames: 29 are sampled during the shake, and the one after them lands exactly on
// the rest position.
TEST_F(Shakes, APositionShakeStaysWithinItsStrengthAndEndsAtRest) {
  auto* go = object();
  go->transform().setLocalPosition({1, 2, 3});
  tween::shakePosition(go->transform(), 0.5f, ShakeDef{.strength = 1, .vibrato = 10, .randomness = 90});
  float farthest = 0;
  for (int i = 0; i < 29; ++i) {
    step();
    Vec3 p = go->transform().localPosition();
    // The shake acts on x and y here, so z keeps its value throughout.
    EXPECT_EQ(p.z, 3.0f);
    farthest = std::max(farthest, (p - Vec3{1, 2, 3}).length());
  }
  EXPECT_GT(farthest, 0.3f);
  EXPECT_LE(farthest, 1.0f + 1e-5f);
  step();
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(Shakes, TheSameSeedShakesTheSameWay) {
  auto run = [&] {
    // Puts the generator back to the same point before each run. The second run begins 30 frames
    // later, so equal samples also show that the shake does not depend on the engine's own time.
    engine.random().seed(42);
    auto* go = object();
    tween::shakeRotation(go->transform(), 0.5f, ShakeDef{.strength = 40, .vibrato = 50, .randomness = 40});
    std::vector<float> angles;
    for (int i = 0; i < 30; ++i) {
      step();
      angles.push_back(go->transform().localRotation());
    }
    return angles;
  };
  auto first = run();
  auto second = run();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.back(), 0.0f);
  // Picks the angle of greatest size whatever its sign, then drops the sign, since the widest
  // swing may be a negative one.
  const float widest = std::fabs(*std::max_element(
      first.begin(), first.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
  EXPECT_LE(widest, 40.0f);
  EXPECT_GT(widest, 5.0f);
}

TEST_F(Shakes, APunchSwingsToBothSidesAndFadesOut) {
  auto* go = object();
  go->transform().setLocalRotation(5);
  tween::punchRotation(go->transform(), 20, 1.0f, PunchDef{.vibrato = 10, .elasticity = 1})
      .setLoops(-1, LoopType::Yoyo);
  float highest = -1e9f, lowest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    step();
    highest = std::max(highest, go->transform().localRotation());
    lowest = std::min(lowest, go->transform().localRotation());
  }
  // Rest is 5 and the punch 20, so the peak is near 25, and the swing to the other side may reach
  // 5 - 20 = -15 at most.
  EXPECT_NEAR(highest, 25, 0.5f);
  EXPECT_LT(lowest, 5 - 10.0f);
  EXPECT_GE(lowest, 5 - 20.0f);
  EXPECT_NEAR(go->transform().localRotation(), 5, 1e-4f);  // back at rest at the end of each loop
}

}  // namespace
