/*
 * Checks the easing curves by value at sample points and by shared rules at both ends. The point
 * table covers part of the curves; the loop over the enum applies the end rules to the whole range
 * from Linear to InOutBounce.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  // May lie outside 0 to 1, since the back and elastic curves overshoot; InQuad at 0.5 is simply
  // 0.5 * 0.5 = 0.25.
  float expected;
};

// Values of the standard easing equations at a few points.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutElastic, 0.5f, 1.015625f},
};

TEST(Ease, StandardValuesAtSamplePoints) {
  for (const auto& p : kPoints)
    EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f)
        << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Relies on consecutive enum values with InOutBounce last; an ease added after it would go
  // untested here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    // The ends are compared exactly, so a result that is merely close fails.
    EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(evaluateEase(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(evaluateEase(ease, -3.0f), 0.0f) << e;
    EXPECT_EQ(evaluateEase(ease, 7.0f), 1.0f) << e;
    // Near the ends every shape approaches its end value (no jump at 0 or 1).
    EXPECT_NEAR(evaluateEase(ease, 0.999f), 1.0f, 0.05f) << e;
    EXPECT_NEAR(evaluateEase(ease, 0.001f), 0.0f, 0.05f) << e;
  }
}

}  // namespace
