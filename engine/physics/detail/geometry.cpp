/*
 * Turns outlines into corner lists fit for collider polygons and computes area, centroid and
 * inertia. Splitting cleans the outline, makes it counter-clockwise, clips it into triangles and
 * merges neighbours back into larger convex pieces. The sign of one cross product decides turns,
 * ears and convexity, so the steps after the winding fix rely on counter-clockwise order.
 * Coordinates stay float while products and sums are taken in double, and the functions share no
 * state.
 */
#include "engine/physics/detail/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng::physics_detail {
namespace {

// Twice the signed area of triangle o, a, b, positive when b lies left of the line from o to a:
// (0,0), (1,0), (0,1) gives 1. The casts come before the subtractions so the differences are not
// rounded to float.
double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

double dist2(Vec2 a, Vec2 b) {
  double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// Tolerance for "collinear" relative to the size of the outline.
double areaTolerance(const std::vector<Vec2>& pts) {
  // Reads the first point unchecked, so callers must pass a non-empty outline.
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (Vec2 p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The squared diagonal of the bounding box grows like the cross products it is compared with. A
  // 10 by 10 outline gives 200 * 1e-9 = 2e-7.
  double d2 = dist2({minX, minY}, {maxX, maxY});
  return std::max(1e-12, d2 * 1e-9);
}

// Drops repeated and collinear corners of a closed outline.
std::vector<Vec2> cleanOutline(const std::vector<Vec2>& in, double tol) {
  std::vector<Vec2> pts;
  // Distances are squared, so 1e-12 means points within 1e-6 of the last kept one are dropped. The
  // loop after it does the same across the closing edge, where the last point may repeat the
  // first.
  for (Vec2 p : in)
    if (std::isfinite(p.x) && std::isfinite(p.y) && (pts.empty() || dist2(pts.back(), p) > 1e-12)) pts.push_back(p);
  while (pts.size() > 1 && dist2(pts.front(), pts.back()) <= 1e-12) pts.pop_back();
  bool changed = true;
  // Removing a corner changes the turn at both its neighbours, so the scan starts again after each
  // removal. The result can have fewer than three points, which the caller must check.
  while (changed && pts.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      if (std::abs(cross(a, b, c)) <= tol) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return pts;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double tol) {
  // Expects a counter-clockwise triangle. The negative tolerance counts points on an edge, or just
  // outside it, as inside.
  return cross(a, b, p) >= -tol && cross(b, c, p) >= -tol && cross(c, a, p) >= -tol;
}

bool convexIndices(const std::vector<Vec2>& pts, const std::vector<int>& poly, double tol) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = pts[static_cast<std::size_t>(poly[(i + n - 1) % n])], b = pts[static_cast<std::size_t>(poly[i])],
         c = pts[static_cast<std::size_t>(poly[(i + 1) % n])];
    // A straight corner fails too, so an accepted piece is strictly convex.
    if (cross(a, b, c) <= tol) return false;
  }
  return true;
}

}  // namespace

double signedArea2(const std::vector<Vec2>& pts) {
  double a = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    // The modulo closes the outline from the last corner to the first. The unit square sums to 2.
    Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a;
}

std::vector<Vec2> convexHull(std::vector<Vec2> pts, float weld) {
  std::vector<Vec2> unique;
  // Squared once so the distance test needs no root. Of a cluster of close points, the first in
  // input order is kept.
  const double w2 = static_cast<double>(weld) * weld;
  for (Vec2 p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    bool near = false;
    for (Vec2 q : unique)
      if (dist2(p, q) < w2) {
        near = true;
        break;
      }
    if (!near) unique.push_back(p);
  }
  if (unique.size() < 3) return {};
  // Both chains below need the points from left to right, with ties in x settled by y.
  std::sort(unique.begin(), unique.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * unique.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < unique.size(); ++i) {  // lower chain
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // The last point already ends the lower chain, so this starts at the one before it. The bound t
  // stops the popping from eating into the lower chain.
  for (std::size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {  // upper chain
    while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // The upper chain ends on the starting point again, so the repeated last entry is cut.
  hull.resize(k > 0 ? k - 1 : 0);
  if (hull.size() < 3) return {};
  return hull;
}

std::vector<std::vector<Vec2>> splitIntoConvex(const std::vector<Vec2>& outline, int maxCorners) {
  std::vector<std::vector<Vec2>> out;
  if (outline.size() < 3) return out;
  const double tol = areaTolerance(outline);
  std::vector<Vec2> pts = cleanOutline(outline, tol);
  if (pts.size() < 3) return out;
  if (signedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());

  // Ear clipping into triangles (as corner indices).
  std::vector<std::vector<int>> polys;
  std::vector<int> ring(pts.size());
  std::iota(ring.begin(), ring.end(), 0);
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      Vec2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
           c = pts[static_cast<std::size_t>(ic)];
      if (cross(a, b, c) <= tol) continue;  // reflex or flat corner: not an ear
      bool empty = true;
      for (int j : ring) {
        if (j == ia || j == ib || j == ic) continue;
        Vec2 p = pts[static_cast<std::size_t>(j)];
        // An outline may touch itself at a corner. Another index at the same position must not
        // block the ear.
        if ((p == a) || (p == b) || (p == c)) continue;
        if (insideTriangle(p, a, b, c, tol)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      polys.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // No ear: the outline crosses itself or has lost its area. Drop the flattest corner.
      std::size_t worst = 0;
      double worstArea = 1e300;
      for (std::size_t i = 0; i < n; ++i) {
        double a =
            std::abs(cross(pts[static_cast<std::size_t>(ring[(i + n - 1) % n])], pts[static_cast<std::size_t>(ring[i])],
                           pts[static_cast<std::size_t>(ring[(i + 1) % n])]));
        if (a < worstArea) worstArea = a, worst = i;
      }
      // Each pass removes one corner, by clipping or here, so the loop ends for crossing outlines
      // as well.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(worst));
    }
  }
  if (ring.size() == 3 && cross(pts[static_cast<std::size_t>(ring[0])], pts[static_cast<std::size_t>(ring[1])],
                                pts[static_cast<std::size_t>(ring[2])]) > tol)
    polys.push_back(ring);

  // Merge neighbours across shared diagonals while the result stays convex and small enough.
  bool merged = true;
  // Each merge leaves one piece fewer, so this ends. The search restarts after a merge because the
  // indices and corner lists have changed.
  while (merged) {
    merged = false;
    for (std::size_t p = 0; p < polys.size() && !merged; ++p) {
      for (std::size_t i = 0; i < polys[p].size() && !merged; ++i) {
        int a = polys[p][i], b = polys[p][(i + 1) % polys[p].size()];
        for (std::size_t q = p + 1; q < polys.size() && !merged; ++q) {
          const auto& Q = polys[q];
          for (std::size_t j = 0; j < Q.size(); ++j) {
            // Both pieces are counter-clockwise, so a shared edge runs a to b in one and b to a in
            // the other.
            if (Q[j] != b || Q[(j + 1) % Q.size()] != a) continue;
            const auto& P = polys[p];
            // The two shared corners count once: two triangles give 3 + 3 - 2 = 4.
            if (static_cast<int>(P.size() + Q.size() - 2) > maxCorners) break;
            std::vector<int> m;
            // With P = {0,1,2} and Q = {0,2,3} the shared edge is 2 to 0. P contributes 0, 1, 2
            // and Q adds 3, giving {0,1,2,3}.
            for (std::size_t k = 0; k < P.size(); ++k) m.push_back(P[(i + 1 + k) % P.size()]);  // b .. a
            for (std::size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(j + k) % Q.size()]);      // after a .. before b
            if (!convexIndices(pts, m, tol)) break;
            polys[p] = std::move(m);
            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(q));
            merged = true;
            break;
          }
        }
      }
    }
  }

  for (auto& poly : polys) {
    std::vector<Vec2> v;
    v.reserve(poly.size());
    for (int i : poly) v.push_back(pts[static_cast<std::size_t>(i)]);
    out.push_back(std::move(v));
  }
  return out;
}

bool isSolidConvex(const std::vector<Vec2>& poly, float minEdge) {
  const std::size_t n = poly.size();
  if (n < 3 || n > 8) return false;
  for (Vec2 p : poly)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const double e2 = static_cast<double>(minEdge) * minEdge;
  // Compares all pairs, not just neighbours, so corners that nearly meet across a thin polygon are
  // refused too.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (dist2(poly[i], poly[j]) <= e2) return false;
  double area2 = signedArea2(poly);
  if (!(area2 > 0)) return false;
  // Clearly positive: Box2D recomputes the area in float and insists that it exceeds FLT_EPSILON,
  // so stay well above both that and what float rounding of these coordinates can produce.
  double scale = 0;
  for (Vec2 p : poly) scale = std::max({scale, std::abs(static_cast<double>(p.x)), std::abs(static_cast<double>(p.y))});
  // Scaled by the largest coordinate rather than the polygon's size, since rounding grows with
  // distance from the origin. With coordinates up to 10, twice the area must exceed 0.001.
  if (area2 <= std::max(2e-6, scale * scale * 1e-5)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
    double ab = std::sqrt(dist2(a, b)), bc = std::sqrt(dist2(b, c));
    // Dividing by both edge lengths would give the sine of the turn, so this limit does not depend
    // on the polygon's size.
    if (cross(a, b, c) <= 1e-6 * ab * bc) return false;
  }
  return true;
}

MassProps circleMass(Vec2 center, float radius) {
  MassProps m;
  double r = radius;
  m.area = 3.14159265358979323846 * r * r;
  m.cx = center.x;
  m.cy = center.y;
  // A disc about its centre has half its mass times the radius squared. Radius 2 gives area 12.57
  // and inertia 25.13.
  m.inertia = m.area * 0.5 * r * r;
  return m;
}

MassProps polygonMass(const std::vector<Vec2>& poly) {
  MassProps m;
  const std::size_t n = poly.size();
  if (n < 3) return m;
  // Relative to the first corner, which keeps the sums well conditioned far from the origin.
  const double ox = poly[0].x, oy = poly[0].y;
  double area = 0, cx = 0, cy = 0, inertia = 0;
  // Fans the polygon into triangles from the first corner. The unit square sums to an inertia of
  // 2/3 there, and moving it to the centroid takes off 1/2, leaving 1/6.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    double x1 = poly[i].x - ox, y1 = poly[i].y - oy;
    double x2 = poly[i + 1].x - ox, y2 = poly[i + 1].y - oy;
    double d = x1 * y2 - y1 * x2;
    double a = 0.5 * d;
    area += a;
    // The triangle's third corner is the local origin, so its centroid is the sum of the other two
    // over three, weighted by area.
    cx += a * (x1 + x2) / 3.0;
    cy += a * (y1 + y2) / 3.0;
    double intx2 = x1 * x1 + x2 * x1 + x2 * x2;
    double inty2 = y1 * y1 + y2 * y1 + y2 * y2;
    inertia += (0.25 / 3.0 * d) * (intx2 + inty2);
  }
  // Clockwise or flat input returns all zeros, which also avoids dividing by zero.
  if (!(area > 0)) return m;
  cx /= area;
  cy /= area;
  m.area = area;
  m.cx = cx + ox;
  m.cy = cy + oy;
  // About the first corner, moved to the centroid.
  m.inertia = inertia - area * (cx * cx + cy * cy);
  // Subtracting two nearly equal numbers can round to just below zero.
  if (m.inertia < 0) m.inertia = 0;
  return m;
}

}  // namespace eng::physics_detail
