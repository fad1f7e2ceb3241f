/*
 * Paints a small rounded panel, with optional shadow and border, and returns it with equal slice
 * borders on all four sides.
 */
#include "engine/ui/ui_art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/paint.hpp"

namespace eng::ui {

SlicedSprite roundedPanel(const RoundedPanelDef& def) {
  const float r = std::max(1.0f, def.radius);
  const float sh = std::max(0.0f, def.shadow);
  // Corners, a shadow margin and a four-pixel middle that the slicing stretches.
  const int edge = static_cast<int>(std::ceil(r + 2 * sh)) + 1;
  // Radius 8 and shadow 4 give an edge of 8 + 8 + 1 = 17 and a side of 38, leaving the middle 4
  // pixels free of corners.
  const int side = 2 * edge + 4;
  ::eng::Image img(side, side);
  Painter p(img);
  Rect body{sh, sh * 0.5f, side - 2 * sh, side - 2 * sh};
  if (sh > 0) {
    Rect shadow{body.x, body.y + sh * 0.6f, body.w, body.h};
    p.fillRoundedRect(shadow, r, def.shadowColor, sh);
  }
  p.fillRoundedRect(body, r, def.fill);
  if (def.borderWidth > 0) p.strokeRoundedRect(body, r, def.borderWidth, def.borderColor);
  float e = static_cast<float>(edge);
  return {Sprite::fromImage(std::move(img), "ui/rounded-panel"), {e, e, e, e}};
}

}  // namespace eng::ui
