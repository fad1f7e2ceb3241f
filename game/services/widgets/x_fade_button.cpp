#include "game/services/widgets/x_fade_button.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/button.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

void XFadeButton::awake() {
  audio_ = widgetAudio();
  auto* b = gameObject().getComponent<eng::ui::Button>();
  button_ = b;
  if (b)
    subscription_ = b->onClick().add([this] {
      onClick_.invoke();
      if (audio_) audio_->SimplePlaySound(AudioName, 0, "ogg");
    });
}

void XFadeButton::onDestroy() {
  if (auto* b = button_.get()) b->onClick().remove(subscription_);
  button_ = nullptr;
  tween_.kill();
}

bool XFadeButton::Interactable() const {
  auto* b = button_.get();
  return b && b->interactable();
}

void XFadeButton::SetInteractable(bool on) {
  if (auto* b = button_.get()) b->setInteractable(on);
}

void XFadeButton::fade(eng::Color from, eng::Color to, float duration, eng::Ease ease) {
  tween_.kill();
  auto value = std::make_shared<eng::Color>(from);
  auto renderers = Renderers;
  auto apply = [renderers](eng::Color c) {
    for (auto& r : renderers)
      if (auto* p = r.get()) p->setColor(c);
  };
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
