/*
 * Checks the corner arithmetic of Debug's boxes and the lines its drawing calls produce. Drawing
 * is seen through LineRecorder, which must exist before the call and collects each line as a pair
 * of end points.
 */
#include "game/services/debug/debug_draw.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

using eng::Vec3;
using game::Debug;
using game::Quaternion;

namespace {

struct Line {
  Vec3 a, b;
};

// The sink holds a pointer to this recorder, so the destructor has to clear it before the lines
// vector goes.
struct LineRecorder {
  std::vector<Line> lines;
  LineRecorder() {
    Debug::setLineSink([this](Vec3 a, Vec3 b, eng::Color) { lines.push_back({a, b}); });
  }
  ~LineRecorder() { Debug::setLineSink({}); }
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(DebugDraw, BoxCornersAndItsTwelveEdges) {
  const Debug::Box box({10, 0, 0}, {1, 2, 3});
  expectNear(box.frontTopLeft(), {9, 2, -3});
  expectNear(box.frontBottomRight(), {11, -2, -3});
  expectNear(box.backTopLeft(), {9, 2, 3});
  expectNear(box.backBottomRight(), {11, -2, 3});

  LineRecorder rec;
  Debug::DrawBox(box, eng::Color{1, 0, 0, 1});
  ASSERT_EQ(rec.lines.size(), 12u);
  // Every edge joins two corners that differ in exactly one axis.
  for (const auto& l : rec.lines) {
    int differing = (l.a.x != l.b.x) + (l.a.y != l.b.y) + (l.a.z != l.b.z);
    EXPECT_EQ(differing, 1);
  }
}

TEST(DebugDraw, RotationTurnsCornersAndPoints) {
  const float h = std::sqrt(0.5f);
  const Quaternion quarterTurnAboutZ{h, 0, 0, h};
  const Debug::Box box({0, 0, 0}, {1, 2, 3}, quarterTurnAboutZ);
  // A quarter turn about z takes (x, y) to (-y, x), so the corner (-1, 2, -3) lands on (-2, -1,
  // -3).
  expectNear(box.localFrontTopLeft, {-2, -1, -3});
  expectNear(Debug::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, quarterTurnAboutZ), {1, 2, 0});
}

TEST(DebugDraw, CastsDrawBothBoxesAndTheirJoins) {
  LineRecorder rec;
  Debug::DrawBoxCastBox({0, 0, 0}, {1, 1, 1}, {}, {0, 2, 0}, 5, eng::Color{});
  ASSERT_EQ(rec.lines.size(), 12u + 12u + 8u);
  // The first 24 lines are the two boxes. The direction is normalised before it is scaled: (0, 2,
  // 0) over a distance of 5 gives (0, 5, 0).
  for (std::size_t i = 24; i < rec.lines.size(); ++i) {
    const Line& l = rec.lines[i];
    expectNear(l.b - l.a, {0, 5, 0});
  }
  rec.lines.clear();
  Debug::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, {}, {3, 0, 4}, 10, eng::Color{});
  ASSERT_EQ(rec.lines.size(), 12u);
  expectNear(Debug::CastCenterOnCollision({0, 0, 0}, {3, 0, 4}, 10), {6, 0, 8});
}

}  // namespace
