#pragma once
#include <array>
#include <optional>
#include <span>

#include "engine/render/render_device.hpp"

namespace eng::soft {

// Two triangles that make an upright rectangle: four corners of one colour (in the order
// quadCorners gives them, the shared edge a diagonal) and, when textured, the texture laid
// square on it (u changes only across, v only down). Nearly everything the game draws is one,
// and every device puts its picture on whole pixels (pixelEdge of each side), so that a picture
// drawn at its own size stays sharp wherever it lands and all devices sample it alike.
struct UprightQuad {
  float x0, y0, x1, y1;  // canvas pixels, x0 < x1, y0 < y1
  // The texture coordinates at the corners.
  Vec2 topLeft, topRight, bottomLeft, bottomRight;
  Rgba8 color;
  // The corners' vertex indices by side: top-left, top-right, bottom-left, bottom-right.
  std::array<int, 4> index;
};

// The rectangle that the quad with these corners (each within `vertices`) is, if it is one.
std::optional<UprightQuad> findUprightQuad(std::span<const Vertex> vertices, const std::array<int, 4>& corners, bool textured);

// The first pixel whose centre lies at or after `at` (far-off values held where an int holds them).
int pixelEdge(float at);

}  // namespace eng::soft
