/*
 * Combines a click relay with a colour fade. ButtonClick handles the click, its sound and the
 * interactable state, while the pointer handlers drive only the fade and do not check whether the
 * button is interactable.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/signal.hpp"
#include "game/services/widgets/button_click.hpp"

namespace eng {
class SpriteRenderer;
namespace ui {
class Button;
}
}  // namespace eng

namespace game {

class IAudio;

// A button over world sprites: a click and its sound, and the sprites tinted while pressed.
class XFadeButton final : public eng::Component, public eng::ui::PointerDownHandler, public eng::ui::PointerUpHandler {
 public:
  // A handle that yields no renderer is skipped when tinting.
  std::vector<eng::Handle<eng::SpriteRenderer>> Renderers;
  // ButtonClick holds this member's address and reads the name at each click.
  std::string AudioName = "click";
  // A full colour, not just an alpha: a fade replaces the sprites' own tint. The defaults keep
  // white and lower the opacity to about two thirds.
  eng::Color AlphaDown{1, 1, 1, 0.666f};
  float DurationDown = 0.122f;
  eng::Ease EaseDown = eng::Ease::Linear;
  eng::Color AlphaUp{1, 1, 1, 1};
  float DurationUp = 0.122f;
  eng::Ease EaseUp = eng::Ease::Linear;

  eng::ui::Signal<>& OnClick() { return click_.onClick(); }
  bool Interactable() const { return click_.interactable(); }
  void SetInteractable(bool on) { click_.setInteractable(on); }
  void onPointerDown(eng::ui::PointerEventData& e) override;
  void onPointerUp(eng::ui::PointerEventData& e) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void fade(eng::Color from, eng::Color to, float duration, eng::Ease ease);
  ButtonClick click_;
  eng::Tween tween_;
};

}  // namespace game
