#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/render/image.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/soft_picture_cache.hpp"

namespace eng::soft {

// Corners computed through a chain of transforms land a few ulps off where they belong.
inline constexpr float kEdgeSlack = 1.0f / 64.0f;  // pixels
inline constexpr float kUvSlack = 1e-5f;           // of a texture's side

// The corners of two triangles (six indices) that share one edge, in order around the quad they
// make, the shared edge running from the first corner to the third. None unless each triangle
// has three distinct corners and the two share exactly two.
std::optional<std::array<int, 4>> quadCorners(const int* at);

// Where a row's first pixel centre lands in a texture and how far one pixel to the right moves
// it, in texels with 32 fraction bits.
struct TexelWalk {
  std::int64_t u = 0, v = 0, du = 0, dv = 0;
};

// A quad whose opposite sides are parallel, or a single triangle, of one colour, with its texture
// laid on it by one affine map: what a turned, scaled or sheared sprite is, or a slice of a
// radially filled picture. Each row of it is then one run of pixels reading the texture along
// one straight line, so it is drawn a row at a time instead of pixel by pixel, covering the same
// pixel centres as its triangles would (the same edge rule: a centre on a shared edge belongs to
// one side) and reading the same texels (the nearest, whatever the texture's filter, as the
// triangles read them).
class AffineShape {
 public:
  // None where the quad is not one (within a few ulps of its corners' arithmetic), is thinner
  // than a pixel's area, or lies too far out for the row arithmetic; its triangles draw it then.
  // `texture` is the texture's size in texels, empty for a quad of its colour alone.
  static std::optional<AffineShape> quad(std::span<const Vertex> vertices, const std::array<int, 4>& corners,
                                         PixelSize texture);
  // The same for one triangle (none where its corners' colours differ).
  static std::optional<AffineShape> triangle(const Vertex& a, const Vertex& b, const Vertex& c, PixelSize texture);

  Rgba8 color() const { return color_; }
  // The rows, within 0..height, whose pixel centres may lie inside.
  std::pair<int, int> rows(int height) const;
  // The pixels of row `y`, within 0..width, whose centres lie inside.
  std::pair<int, int> span(int y, int width) const;
  // The texture along row `y` from the centre of pixel `x` on.
  TexelWalk walk(int x, int y) const;

 private:
  struct Edge {
    double fromX, fromY, dx, dy;
    double across;  // dx / dy: how far the edge moves across a row down
  };
  // Corners in order around the shape (3 or 4), their texels, and twice the signed area.
  static std::optional<AffineShape> make(const Vertex* const* v, int n, PixelSize texture);
  std::array<Edge, 4> edges_{};  // around the shape, turning the way its triangles are filled
  int edgeCount_ = 0;
  double top_ = 0, bottom_ = 0;
  // Texels at the centre and their change per pixel across and down.
  double centreX_ = 0, centreY_ = 0, centreU_ = 0, centreV_ = 0;
  double uPerX_ = 0, uPerY_ = 0, vPerX_ = 0, vPerY_ = 0;
  Rgba8 color_;
};

// The texels under `n` pixels of a row, the nearest one each, held within the texture.
void sampleNearest(const Picture& texels, TexelWalk walk, int n, std::uint32_t* out);

}  // namespace eng::soft
