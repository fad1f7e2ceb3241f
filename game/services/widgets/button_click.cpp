/*
 * Relays the engine button's click to the widget's own signal, then plays the sound. The
 * subscription made in attach lasts until detach removes it, which is skipped when the button is
 * gone.
 */
#include "game/services/widgets/button_click.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

void ButtonClick::attach(eng::GameObject& owner, const std::string& audioName) {
  // Keeps the address, not a copy, so the string must outlive the subscription.
  audioName_ = &audioName;
  audio_ = widgetAudio();
  auto* b = owner.getComponent<eng::ui::Button>();
  button_ = b;
  if (b)
    subscription_ = b->onClick().add([this] {
      onClick_.invoke();
      if (audio_) audio_->SimplePlaySound(*audioName_, 0, "ogg");
    });
}

void ButtonClick::detach() {
  if (auto* b = button_.get()) b->onClick().remove(subscription_);
  button_ = nullptr;
  audio_ = nullptr;
}

bool ButtonClick::interactable() const {
  auto* b = button_.get();
  return b && b->interactable();
}

void ButtonClick::setInteractable(bool on) {
  if (auto* b = button_.get()) b->setInteractable(on);
}

}  // namespace game
