#pragma once
#include "engine/core/math.hpp"

namespace eng {

// What the platform reports, queued until the next input phase. Positions are screen points.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, FocusGained, FocusLost, Paused, Resumed, Quit, WindowResized };
  Kind kind = Kind::PointerMove;
  Vec2 position;              // pointer events
  int width = 0, height = 0;  // WindowResized
};

}  // namespace eng
