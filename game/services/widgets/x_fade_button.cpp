/*
 * Tints a group of sprites on press and release through one shared fade. A new fade kills the one
 * before it, so two never write the colours together.
 */
#include "game/services/widgets/x_fade_button.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void XFadeButton::awake() { click_.attach(gameObject(), AudioName); }

void XFadeButton::onDestroy() {
  click_.detach();
  tween_.kill();
}

void XFadeButton::fade(eng::Color from, eng::Color to, float duration, eng::Ease ease) {
  tween_.kill();
  // The getter and setter run after this call returns, so they share ownership of the current
  // colour.
  auto value = std::make_shared<eng::Color>(from);
  // A copy: changes to Renderers count from the next fade.
  auto renderers = Renderers;
  auto apply = [renderers](eng::Color c) {
    for (auto& r : renderers)
      if (auto* p = r.get()) p->setColor(c);
  };
  // Shows the start colour at once, so an early release jumps to AlphaDown before fading up.
  apply(from);
  tween_ = eng::tween::color([value] { return *value; },
                             [value, apply](eng::Color c) {
                               *value = c;
                               apply(c);
                             },
                             to, duration)
               .setEase(ease)
               .linkTo(gameObject());
}

void XFadeButton::onPointerDown(eng::ui::PointerEventData&) { fade(AlphaUp, AlphaDown, DurationDown, EaseDown); }
void XFadeButton::onPointerUp(eng::ui::PointerEventData&) { fade(AlphaDown, AlphaUp, DurationUp, EaseUp); }

}  // namespace game
