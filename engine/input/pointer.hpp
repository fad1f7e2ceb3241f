#pragma once
#include "engine/core/math.hpp"

namespace eng {

// The primary pointer (the left mouse button, or the first touch) as one frame sees it. Screen
// points are window pixels from the window's bottom-left corner, y up; canvas points are pixels
// of the letterboxed canvas from its bottom-left corner, y up.
struct PointerState {
  bool down = false;  // went down this frame
  bool held = false;  // is down now
  bool up = false;    // went up this frame
  Vec2 screenPosition;
  Vec2 canvasPosition;
  Vec2 screenDelta;   // movement during this frame
};

// Window and canvas sizes, for turning screen points into canvas points: the canvas is scaled
// to fit the window and centred.
struct ScreenGeometry {
  int windowWidth = 1080, windowHeight = 1920;
  int canvasWidth = 1080, canvasHeight = 1920;
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
};

}  // namespace eng
