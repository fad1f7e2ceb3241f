#pragma once
#include "engine/core/math.hpp"

namespace game {

enum class ScreenType { ERefrence = 0, EMoreHeight = 1, EMoreWidth = 2 };

// Screen metrics against the 9:16 reference: how far tall screens push the top parts down and
// how much wider or taller than the reference the screen is.
struct AdapScreenUtil {
  eng::Vec2 TopMove{0, 0};
  float Scale = 1;
  ScreenType Type = ScreenType::ERefrence;

  static AdapScreenUtil For(float width, float height);
  // The metrics of the game's canvas, computed at the first use.
  static const AdapScreenUtil& Get();
};

}  // namespace game
