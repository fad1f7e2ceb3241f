/*
 * Fits the canvas into the window at one scale, centres it, and converts points between the two
 * through that viewport.
 */
#include "engine/render/screen.hpp"

#include <algorithm>

namespace eng {

float ScreenMetrics::scale() const {
  if (canvas.width <= 0 || canvas.height <= 0) return 1;
  return std::min(static_cast<float>(window.width) / canvas.width, static_cast<float>(window.height) / canvas.height);
}

Rect ScreenMetrics::viewport() const {
  float s = scale();
  float w = canvas.width * s, h = canvas.height * s;
  return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

Vec2 ScreenMetrics::screenToCanvas(Vec2 screen) const {
  Rect v = viewport();
  float s = scale();
  // A window with no width or height gives scale 0, which cannot be divided by; a default Vec2
  // comes back instead.
  if (s <= 0) return {};
  return {(screen.x - v.x) / s, (screen.y - v.y) / s};
}

Vec2 ScreenMetrics::canvasToScreen(Vec2 c) const {
  Rect v = viewport();
  float s = scale();
  return {v.x + c.x * s, v.y + c.y * s};
}

}  // namespace eng
