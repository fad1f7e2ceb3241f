/*
 * Maps points between window and canvas pixels, both ways through the same scale and margins.
 */
#include "engine/input/pointer.hpp"

#include <algorithm>

namespace eng {
namespace {
struct Fit {
  float scale, x, y;
};
Fit fit(const ScreenGeometry& g) {
  if (g.canvasWidth <= 0 || g.canvasHeight <= 0) return {1, 0, 0};
  // The smaller ratio keeps the whole canvas visible: 1080x1920 in a 1080x2400 window gives scale
  // 1, margins 0 and 240.
  float s = std::min(static_cast<float>(g.windowWidth) / g.canvasWidth, static_cast<float>(g.windowHeight) / g.canvasHeight);
  return {s, (g.windowWidth - g.canvasWidth * s) / 2, (g.windowHeight - g.canvasHeight * s) / 2};
}
}  // namespace

Vec2 ScreenGeometry::screenToCanvas(Vec2 p) const {
  Fit f = fit(*this);
  if (f.scale <= 0) return {};
  return {(p.x - f.x) / f.scale, (p.y - f.y) / f.scale};
}

Vec2 ScreenGeometry::canvasToScreen(Vec2 p) const {
  Fit f = fit(*this);
  return {f.x + p.x * f.scale, f.y + p.y * f.scale};
}

}  // namespace eng
