#pragma once
#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace eng {

// The window and the canvas shown in it. The canvas (the game's 1080 x 1920 reference surface by
// default) keeps its aspect: it is scaled to fit the window and centred, with bars on the other
// two sides. Screen points are window pixels from the window's bottom-left corner, y up; canvas
// points are canvas pixels from the canvas's bottom-left corner, y up.
struct ScreenMetrics {
  PixelSize window{1080, 1920};
  PixelSize canvas{1080, 1920};

  float scale() const;
  // The canvas's area in screen points.
  Rect viewport() const;
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  bool onCanvas(Vec2 screen) const { return viewport().contains(screen); }
};

}  // namespace eng
