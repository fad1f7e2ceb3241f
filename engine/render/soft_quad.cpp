#include "engine/render/soft_quad.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/soft_span.hpp"

namespace eng::soft {
namespace {

// Beyond these the rows' arithmetic would lose its pixels (canvas pixels) or the texel walk its
// 32.32 range (texels); the triangles take such quads.
constexpr double kFarPixels = 1e6;
constexpr double kFarTexels = 268435456.0;  // 2^28
constexpr double kFraction = 4294967296.0;  // 2^32
// A step of a walk stays within this, so that a walk of texels within kFarTexels, one step past
// its last pixel, still fits 64 bits.
constexpr double kFarStep = 2305843009213693952.0;  // 2^61

std::int64_t fixed(double texels, double limit) {
  return static_cast<std::int64_t>(std::clamp(texels * kFraction, -limit, limit));
}

// One past the last pixel whose centre lies at or before `at`, within -1..limit + 1.
int pixelsUpTo(double at, int limit) {
  // Truncation floors what is made positive first.
  return static_cast<int>(std::clamp(at - 0.5, -2.0, static_cast<double>(limit) + 1.0) + 3.0) - 2;
}

}  // namespace

std::optional<std::array<int, 4>> quadCorners(const int* at) {
  const int* first = at;
  const int* second = at + 3;
  auto distinct = [](const int* t) { return t[0] != t[1] && t[1] != t[2] && t[0] != t[2]; };
  if (!distinct(first) || !distinct(second)) return std::nullopt;
  auto inSecond = [second](int i) { return i == second[0] || i == second[1] || i == second[2]; };
  int apart = -1;
  for (int k = 0; k < 3; ++k) {
    if (inSecond(first[k])) continue;
    if (apart >= 0) return std::nullopt;
    apart = k;
  }
  if (apart < 0) return std::nullopt;  // the same triangle twice
  const int from = first[(apart + 1) % 3], to = first[(apart + 2) % 3];
  int other = second[0];
  for (int k = 0; k < 3; ++k)
    if (second[k] != from && second[k] != to) other = second[k];
  return std::array<int, 4>{from, first[apart], to, other};
}

std::optional<AffineShape> AffineShape::quad(std::span<const Vertex> vertices, const std::array<int, 4>& corners,
                                             PixelSize texture) {
  const Vertex* v[4];
  for (int k = 0; k < 4; ++k) v[k] = &vertices[static_cast<std::size_t>(corners[static_cast<std::size_t>(k)])];
  // The diagonals of a parallelogram halve each other; so do its texture's, so that both
  // triangles lay it on by the same map.
  const Vec2 p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position, p3 = v[3]->position;
  if (!(std::abs(static_cast<double>(p0.x) + p2.x - p1.x - p3.x) <= kEdgeSlack &&
        std::abs(static_cast<double>(p0.y) + p2.y - p1.y - p3.y) <= kEdgeSlack))
    return std::nullopt;
  if (texture.width > 0 && texture.height > 0) {
    const Vec2 a = v[0]->uv, b = v[1]->uv, c = v[2]->uv, d = v[3]->uv;
    if (!(std::abs(a.x + c.x - b.x - d.x) <= kUvSlack && std::abs(a.y + c.y - b.y - d.y) <= kUvSlack)) return std::nullopt;
  }
  return make(v, 4, texture);
}

std::optional<AffineShape> AffineShape::triangle(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize texture) {
  const Vertex* v[3] = {&a, &b, &c};
  return make(v, 3, texture);
}

std::optional<AffineShape> AffineShape::make(const Vertex* const* v, int n, PixelSize texture) {
  double x[4] = {}, y[4] = {}, u[4] = {}, t[4] = {};
  for (int k = 0; k < n; ++k) {
    if (!(v[k]->color == v[0]->color)) return std::nullopt;
    x[k] = v[k]->position.x;
    y[k] = v[k]->position.y;
    if (!(std::abs(x[k]) <= kFarPixels && std::abs(y[k]) <= kFarPixels)) return std::nullopt;
  }
  // The corner after the first and the last: a quad's sides, or a triangle's two edges from it.
  const int last = n - 1;
  const double area = (x[1] - x[0]) * (y[last] - y[0]) - (y[1] - y[0]) * (x[last] - x[0]);
  if (!(std::abs(area) >= 1.0)) return std::nullopt;
  if (texture.width > 0 && texture.height > 0) {
    for (int k = 0; k < n; ++k) {
      u[k] = static_cast<double>(v[k]->uv.x) * texture.width;
      t[k] = static_cast<double>(v[k]->uv.y) * texture.height;
      if (!(std::abs(u[k]) <= kFarTexels && std::abs(t[k]) <= kFarTexels)) return std::nullopt;
    }
  }

  AffineShape q;
  q.color_ = v[0]->color;
  q.edgeCount_ = n;
  // Around the way that keeps the inside on each edge's left, as the triangles turn theirs.
  for (int k = 0; k < n; ++k) {
    const int from = area > 0 ? k : (n - k) % n, to = area > 0 ? (k + 1) % n : (n - k - 1) % n;
    const double dx = x[to] - x[from], dy = y[to] - y[from];
    q.edges_[static_cast<std::size_t>(k)] = {x[from], y[from], dx, dy, dy == 0 ? 0 : dx / dy};
  }
  q.top_ = *std::min_element(y, y + n);
  q.bottom_ = *std::max_element(y, y + n);
  for (int k = 0; k < n; ++k) {
    q.centreX_ += x[k] / n;
    q.centreY_ += y[k] / n;
    q.centreU_ += u[k] / n;
    q.centreV_ += t[k] / n;
  }
  // A quad's map from the mean of its opposite sides, so that corners a few ulps off do not tilt
  // it; a triangle's from its two edges out of the first corner.
  double ax = x[1] - x[0], ay = y[1] - y[0], bx = x[last] - x[0], by = y[last] - y[0];
  double au = u[1] - u[0], bu = u[last] - u[0], at = t[1] - t[0], bt = t[last] - t[0];
  if (n == 4) {
    ax = (x[1] - x[0] + x[2] - x[3]) / 2, ay = (y[1] - y[0] + y[2] - y[3]) / 2;
    bx = (x[3] - x[0] + x[2] - x[1]) / 2, by = (y[3] - y[0] + y[2] - y[1]) / 2;
    au = (u[1] - u[0] + u[2] - u[3]) / 2, bu = (u[3] - u[0] + u[2] - u[1]) / 2;
    at = (t[1] - t[0] + t[2] - t[3]) / 2, bt = (t[3] - t[0] + t[2] - t[1]) / 2;
  }
  const double det = ax * by - ay * bx;
  q.uPerX_ = (au * by - bu * ay) / det;
  q.uPerY_ = (bu * ax - au * bx) / det;
  q.vPerX_ = (at * by - bt * ay) / det;
  q.vPerY_ = (bt * ax - at * bx) / det;
  return q;
}

std::pair<int, int> AffineShape::rows(int height) const {
  const int first = static_cast<int>(std::ceil(top_ - 0.5));
  return {std::clamp(first, 0, height), std::clamp(pixelsUpTo(bottom_, height), 0, height)};
}

std::pair<int, int> AffineShape::span(int y, int width) const {
  const double centre = y + 0.5;
  int begin = 0, end = width;
  for (int k = 0; k < edgeCount_; ++k) {
    const Edge& e = edges_[static_cast<std::size_t>(k)];
    if (e.dy == 0) {
      // A level edge keeps the whole row or none of it; its own row belongs to it when it runs
      // leftwards, as a triangle's top edge does.
      const double w = e.dx * (centre - e.fromY);
      if (!(w > 0 || (w == 0 && e.dx < 0))) return {0, 0};
      continue;
    }
    const double crossing = e.fromX + e.across * (centre - e.fromY);
    // A downward edge bounds the right and keeps a centre on it; an upward one bounds the left
    // and leaves it to the neighbour beyond.
    if (e.dy > 0) {
      end = std::min(end, pixelsUpTo(crossing, width));
    } else {
      begin = std::max(begin, pixelsUpTo(crossing, width));
    }
  }
  if (begin >= end) return {0, 0};
  return {begin, end};
}

TexelWalk AffineShape::walk(int x, int y) const {
  const double dx = x + 0.5 - centreX_, dy = y + 0.5 - centreY_;
  return {fixed(centreU_ + uPerX_ * dx + uPerY_ * dy, kFarTexels * 2 * kFraction),
          fixed(centreV_ + vPerX_ * dx + vPerY_ * dy, kFarTexels * 2 * kFraction), fixed(uPerX_, kFarStep),
          fixed(vPerX_, kFarStep)};
}

void sampleNearest(const Picture& texels, TexelWalk walk, int n, std::uint32_t* out) {
  if (n <= 0) return;
  const std::int64_t lastX = texels.width - 1, lastY = texels.height - 1;
  const auto pitch = static_cast<std::size_t>(texels.width);
  const std::uint32_t* from = texels.pixels.data();
  // A walk is a straight line: when both its ends lie on the texture, every texel between does,
  // and nothing need be held within it.
  auto within = [](std::int64_t at, std::int64_t step, std::int64_t count, std::int64_t last) {
    std::int64_t travel = 0, end = 0;
    if (__builtin_mul_overflow(step, count, &travel) || __builtin_add_overflow(at, travel, &end)) return false;
    return at >> 32 >= 0 && at >> 32 <= last && end >> 32 >= 0 && end >> 32 <= last;
  };
  if (within(walk.u, walk.du, n - 1, lastX) && within(walk.v, walk.dv, n - 1, lastY) &&
      texels.pixels.size() < (std::size_t{1} << 31)) {
    gatherSpan(from, texels.width, walk.u, walk.v, walk.du, walk.dv, n, out);
    return;
  }
  for (int i = 0; i < n; ++i, walk.u += walk.du, walk.v += walk.dv) {
    const auto tx = static_cast<std::size_t>(std::clamp<std::int64_t>(walk.u >> 32, 0, lastX));
    const auto ty = static_cast<std::size_t>(std::clamp<std::int64_t>(walk.v >> 32, 0, lastY));
    out[i] = from[ty * pitch + tx];
  }
}

}  // namespace eng::soft
