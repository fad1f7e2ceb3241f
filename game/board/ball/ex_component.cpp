/*
 * Changes the opacity of a sprite or text by rewriting its colour with a new alpha, which keeps
 * red, green and blue.
 */
#include "game/board/ball/ex_component.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace game {

void ExComponent::SetAlpha(eng::SpriteRenderer& renderer, float alpha) {
  eng::Color c = renderer.color();
  c.a = alpha;
  renderer.setColor(c);
}

void ExComponent::SetAlpha(eng::TextRenderer& text, float alpha) {
  eng::Color c = text.color();
  c.a = alpha;
  text.setColor(c);
}

}  // namespace game
