#pragma once

namespace eng {
class SpriteRenderer;
class TextRenderer;
}  // namespace eng

namespace game {

// Alpha setters that keep a renderer's colour.
struct ExComponent {
  static void SetAlpha(eng::SpriteRenderer& renderer, float alpha);
  static void SetAlpha(eng::TextRenderer& text, float alpha);
};

}  // namespace game
