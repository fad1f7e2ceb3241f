/*
 * Turns the points into one untextured ribbon of triangles. draw first brings them into world
 * space without consecutive duplicates, then sums the distance along the line, then gives each
 * remaining point a pair of vertices, one on either side. Width and colour follow that distance
 * rather than the point's index, and offsets are applied in world units before the conversion to
 * canvas.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_device.hpp"

namespace eng {
namespace {
Vec2 normalized(Vec2 v) {
  float l = v.length();
  return l > 0 ? v / l : Vec2{};
}
Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }
}  // namespace

void LineRenderer::draw(DrawContext& ctx) {
  std::vector<Vec2> pts;
  pts.reserve(points_.size() + 1);
  Affine2 toWorld = worldSpace_ ? Affine2{} : transform().localToWorld();
  for (const Vec3& p : points_) {
    Vec2 w = toWorld.apply(p.xy());
    // A repeated point would make a segment without direction; the limit is a squared length, so
    // 1e-6 units apart.
    if (pts.empty() || (w - pts.back()).sqrLength() > 1e-12f) pts.push_back(w);
  }
  if (loop_ && pts.size() > 2 && (pts.front() - pts.back()).sqrLength() > 1e-12f) pts.push_back(pts.front());
  if (pts.size() < 2) return;
  const bool closed = loop_ && pts.size() > 3;

  std::vector<float> along(pts.size(), 0);
  for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).length();
  const float total = along.back() > 0 ? along.back() : 1;

  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(pts.size() * 2);
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    float t = along[i] / total;
    float half = lerp(startWidth_, endWidth_, t) / 2;
    Color c = lerp(startColor_, endColor_, t);
    c.a *= ctx.alpha;
    // The corner's offset direction: the mean of the two segment normals, stretched so that both
    // edges keep their width; ends of an open line use their one segment.
    Vec2 prevDir, nextDir;
    // In a closed line the first and last points coincide, so each borrows the other's segment and
    // the seam is mitred like a corner.
    if (i > 0) prevDir = normalized(pts[i] - pts[i - 1]);
    else if (closed) prevDir = normalized(pts[n - 1] - pts[n - 2]);
    if (i + 1 < n) nextDir = normalized(pts[i + 1] - pts[i]);
    else if (closed) nextDir = normalized(pts[1] - pts[0]);
    if (prevDir.sqrLength() == 0) prevDir = nextDir;
    if (nextDir.sqrLength() == 0) nextDir = prevDir;
    Vec2 n1 = perpendicular(prevDir), n2 = perpendicular(nextDir);
    Vec2 miter = normalized(n1 + n2);
    // The normals cancel when the line folds straight back on itself.
    if (miter.sqrLength() == 0) miter = n1;
    float cosHalf = miter.x * n1.x + miter.y * n1.y;
    // A right-angle turn has cosHalf 0.707, so len is 1.41 * half; the cap takes over once cosHalf
    // drops below 0.5, a turn of more than 120 degrees.
    float len = std::min(half / std::max(cosHalf, 1e-4f), half * 2);
    Vec2 off = miter * len;
    Rgba8 rgba = Rgba8::from(c);
    verts.push_back({ctx.toCanvas(pts[i] + off), rgba, {0, 0}});
    verts.push_back({ctx.toCanvas(pts[i] - off), rgba, {0, 0}});
    if (i > 0) {
      int b = static_cast<int>(2 * (i - 1));
      // b and b + 1 are the previous point's pair, b + 2 and b + 3 this one's; the two triangles
      // share the diagonal from b to b + 3.
      for (int k : {0, 1, 3, 0, 3, 2}) idx.push_back(b + k);
    }
  }
  ctx.out.triangles(nullptr, verts, idx);
}

}  // namespace eng
