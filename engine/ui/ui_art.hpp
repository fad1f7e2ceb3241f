#pragma once
#include "engine/core/math.hpp"
#include "engine/ui/image.hpp"

namespace eng::ui {

// A rounded panel painted once and sliced, so one small picture draws panels, buttons and pills
// of any size crisply. White fills are tinted by the image's colour.
struct RoundedPanelDef {
  float radius = 32;  // corner radius, pixels (UI units when drawn at multiplier 1)
  Color fill = Color::white();
  float borderWidth = 0;
  Color borderColor = Color::black();
  // A soft shadow below the panel, this many pixels deep (0: none).
  float shadow = 0;
  Color shadowColor{0, 0, 0, 0.35f};
};

SlicedSprite roundedPanel(const RoundedPanelDef& def = {});

}  // namespace eng::ui
