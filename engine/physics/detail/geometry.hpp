#pragma once
#include <vector>

#include "engine/core/math.hpp"

// Plane geometry for building collider shapes: convex hulls, splitting outlines into convex
// pieces, and mass properties. No Box2D here, so it can be tested on its own.
namespace eng::physics_detail {

// Twice the signed area; positive for counter-clockwise outlines.
double signedArea2(const std::vector<Vec2>& pts);

// Counter-clockwise convex hull; points closer than `weld` to a kept one are dropped and
// collinear points are left out.
std::vector<Vec2> convexHull(std::vector<Vec2> pts, float weld);

// Splits a simple closed outline (either winding, not crossing itself) into convex
// counter-clockwise pieces of at most `maxCorners` corners. Returns fewer pieces than needed to
// cover the outline only when it is degenerate (crossing itself or with no area).
std::vector<std::vector<Vec2>> splitIntoConvex(const std::vector<Vec2>& outline, int maxCorners);

// A polygon that the physics library accepts without complaint: 3..8 counter-clockwise corners,
// strictly convex, corners further apart than `minEdge`, and area clearly above zero.
bool isSolidConvex(const std::vector<Vec2>& poly, float minEdge);

// Mass properties of a uniform shape of density 1: area, centroid, and rotational inertia about
// the centroid. Computed in double precision.
struct MassProps {
  double area = 0;
  double cx = 0, cy = 0;
  double inertia = 0;
};
MassProps circleMass(Vec2 center, float radius);
MassProps polygonMass(const std::vector<Vec2>& poly);

}  // namespace eng::physics_detail
