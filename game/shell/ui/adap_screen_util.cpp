/*
 * Measures a screen's height-to-width ratio against 16:9 and keeps one result for the game's
 * canvas. For does the arithmetic from plain sizes; Get feeds it the canvas size once, so a canvas
 * resized later does not change what Get returns.
 */
#include "game/shell/ui/adap_screen_util.hpp"

#include <optional>

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"

namespace game {

AdapScreenUtil AdapScreenUtil::For(float width, float height) {
  AdapScreenUtil u;
  if (width <= 0 || height <= 0) return u;
  const float aspect = height / width;
  constexpr float kReference = 16.0f / 9.0f;
  if (aspect >= 2.0f) u.TopMove = {0, -60};
  // Scale divides the larger ratio by the smaller, so it does not drop below 1: 1080x2400 gives
  // 2.222 / 1.778 = 1.25.
  if (aspect < kReference)
    u.Scale = width * 1920.0f / (height * 1080.0f);
  else if (aspect > kReference)
    u.Scale = aspect / kReference;
  const float x = aspect - 1;
  u.Type = x > 0.01f ? ScreenType::EMoreHeight : x < -0.01f ? ScreenType::EMoreWidth : ScreenType::ERefrence;
  return u;
}

const AdapScreenUtil& AdapScreenUtil::Get() {
  static std::optional<AdapScreenUtil> cached;
  if (!cached) {
    // Stands in when no engine or render system is found, and is then cached like a real size.
    eng::Vec2 size{1080, 1920};
    // The game draws on its canvas, which keeps its own aspect inside the window.
    if (auto* e = eng::Engine::current())
      if (auto* rs = eng::RenderSystem::find(*e)) {
        auto c = rs->screen().canvas;
        size = {static_cast<float>(c.width), static_cast<float>(c.height)};
      }
    cached = For(size.x, size.y);
  }
  return *cached;
}

}  // namespace game
