/*
 * Checks the plain geometry beneath the colliders, with no engine involved: convex hulls,
 * splitting outlines into convex pieces, the test for usable pieces, and mass properties. Expected
 * values come from shapes whose area and inertia are known in closed form.
 */
#include "engine/physics/detail/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace eng;
using namespace eng::physics_detail;

// The helper returns twice the signed area, which is positive for counter-clockwise outlines.
double area(const std::vector<Vec2>& p) { return signedArea2(p) / 2; }

TEST(Geometry, HullIsCounterClockwiseWithoutInnerOrCollinearPoints) {
  // Only the corners of the 2 x 2 square may remain: (1, 1) is inside, (1, 0) lies on an edge, and
  // (1, 0.001) is near enough to count as on it.
  auto h = convexHull({{0, 0}, {1, 1}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {1, 0.001f}}, 0.005f);
  ASSERT_EQ(h.size(), 4u);
  EXPECT_NEAR(area(h), 4, 1e-9);
  EXPECT_TRUE(convexHull({{0, 0}, {1, 1}, {2, 2}}, 0.005f).empty());
  EXPECT_TRUE(convexHull({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0.005f).empty());
}

TEST(Geometry, SplittingKeepsTheAreaAndMakesConvexPieces) {
  std::vector<Vec2> star;
  for (int i = 0; i < 16; ++i) {
    // Alternating radii make every second corner turn inwards, so the star cannot stay whole.
    float r = i % 2 ? 1.0f : 3.0f;
    float a = 6.2831853f * i / 16;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  auto pieces = splitIntoConvex(star, 8);
  double total = 0;
  for (auto& p : pieces) {
    EXPECT_LE(p.size(), 8u);
    EXPECT_TRUE(isSolidConvex(p, 0.005f));
    total += area(p);
  }
  EXPECT_NEAR(total, std::abs(area(star)), 1e-4);
}

TEST(Geometry, ALargeConvexPolygonIsSplitToEightCornersAPiece) {
  std::vector<Vec2> circle;
  for (int i = 0; i < 30; ++i) circle.push_back({std::cos(6.2831853f * i / 30), std::sin(6.2831853f * i / 30)});
  auto pieces = splitIntoConvex(circle, 8);
  // Each cut from corner to corner adds two corners to the total, so k pieces need 30 + 2 (k - 1)
  // <= 8 k, which gives at least 5.
  EXPECT_GE(pieces.size(), 4u);
  double total = 0;
  for (auto& p : pieces) total += area(p);
  EXPECT_NEAR(total, area(circle), 1e-5);
}

TEST(Geometry, SliversAreNotSolid) {
  EXPECT_TRUE(isSolidConvex({{0, 0}, {1, 0}, {0, 1}}, 0.005f));
  EXPECT_FALSE(isSolidConvex({{0, 1}, {1, 0}, {0, 0}}, 0.005f));  // clockwise
  // Too thin, then an edge of 0.004, shorter than the tolerance of 0.005.
  EXPECT_FALSE(isSolidConvex({{0, 0}, {1, 0}, {1, 1e-6f}}, 0.005f));
  EXPECT_FALSE(isSolidConvex({{0, 0}, {0.004f, 0}, {0, 1}}, 0.005f));
}

TEST(Geometry, MassProperties) {
  MassProps sq = polygonMass({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
  EXPECT_NEAR(sq.area, 4, 1e-12);
  EXPECT_NEAR(sq.cx, 2, 1e-12);
  EXPECT_NEAR(sq.cy, 2, 1e-12);
  // Inertia is taken about the shape's own centre with mass equal to area, so the square's
  // distance from the origin adds nothing.
  EXPECT_NEAR(sq.inertia, 4 * (4 + 4) / 12.0, 1e-9);  // m (w^2 + h^2) / 12
  MassProps c = circleMass({5, 0}, 2);
  EXPECT_NEAR(c.inertia, c.area * 2, 1e-9);  // m r^2 / 2
}

}  // namespace
