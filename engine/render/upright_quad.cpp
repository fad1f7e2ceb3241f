/*
 * Tests whether four corners form an upright rectangle by taking their bounds, then matching each
 * corner to one side of those bounds; the first failed test returns nullopt. Bounds are returned
 * unrounded, and pixelEdge separately turns a coordinate into a pixel index.
 */
#include "engine/render/upright_quad.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/soft_quad.hpp"

namespace eng::soft {

// Centres lie at half pixels, so 2.5 gives 2 and 2.75 gives 3. Clamping first keeps the cast
// within int range.
int pixelEdge(float at) { return static_cast<int>(std::ceil(std::clamp(at, -1e7f, 1e7f) - 0.5f)); }

std::optional<UprightQuad> findUprightQuad(std::span<const Vertex> vertices, const std::array<int, 4>& corner, bool textured) {
  const Vertex& first = vertices[static_cast<std::size_t>(corner[0])];
  float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
  for (int k : corner) {
    const Vertex& v = vertices[static_cast<std::size_t>(k)];
    if (!(v.color == first.color)) return std::nullopt;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Beyond two slacks no corner can be near both opposite sides. The negated form also rejects NaN
  // extents.
  if (!(x1 - x0 > 2 * kEdgeSlack) || !(y1 - y0 > 2 * kEdgeSlack)) return std::nullopt;
  // Each corner's side (bit 0: right, bit 1: bottom); all four sides must be present once.
  std::array<int, 4> at_side{-1, -1, -1, -1};
  int side_of[4];
  for (int k = 0; k < 4; ++k) {
    const Vertex& v = vertices[static_cast<std::size_t>(corner[k])];
    bool left = std::abs(v.position.x - x0) <= kEdgeSlack, right = std::abs(v.position.x - x1) <= kEdgeSlack;
    bool top = std::abs(v.position.y - y0) <= kEdgeSlack, bottom = std::abs(v.position.y - y1) <= kEdgeSlack;
    // Equal flags mean the corner is near neither side, as in a rotated quad.
    if (left == right || top == bottom) return std::nullopt;
    int side = (right ? 1 : 0) | (bottom ? 2 : 0);
    if (at_side[static_cast<std::size_t>(side)] >= 0) return std::nullopt;
    at_side[static_cast<std::size_t>(side)] = corner[k];
    // Opposite corners differ in both bits: sides 1 and 2 give 1 ^ 2 = 3.
    side_of[k] = side;
  }
  // The triangles' shared edge must be a diagonal, or they would overlap and leave a corner empty.
  if ((side_of[0] ^ side_of[2]) != 3) return std::nullopt;

  // Four corners without a repeated side have filled every at_side entry, so no -1 is used as an
  // index.
  auto uv = [&](int side) { return vertices[static_cast<std::size_t>(at_side[static_cast<std::size_t>(side)])].uv; };
  const Vec2 tl = uv(0), tr = uv(1), bl = uv(2), br = uv(3);
  // The texture must lie square.
  if (textured && (std::abs(tl.x - bl.x) > kUvSlack || std::abs(tr.x - br.x) > kUvSlack ||
                   std::abs(tl.y - tr.y) > kUvSlack || std::abs(bl.y - br.y) > kUvSlack))
    return std::nullopt;
  return UprightQuad{x0, y0, x1, y1, tl, tr, bl, br, first.color, at_side};
}

}  // namespace eng::soft
