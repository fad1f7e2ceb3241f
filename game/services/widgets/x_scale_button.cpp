#include "game/services/widgets/x_scale_button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"

namespace game {

IAudio* widgetAudio() {
  auto* core = fw::Core::main();
  return core ? core->container().tryResolve<IAudio>() : nullptr;
}

void XScaleButton::awake() {
  audio_ = widgetAudio();
  auto* b = gameObject().getComponent<eng::ui::Button>();
  button_ = b;
  if (b) subscription_ = b->onClick().add([this] { onButtonClick(); });
}

void XScaleButton::onDestroy() {
  if (auto* b = button_.get()) b->onClick().remove(subscription_);
  button_ = nullptr;
  audio_ = nullptr;
}

void XScaleButton::onButtonClick() {
  onClick_.invoke();
  if (audio_) audio_->SimplePlaySound(AudioName, 0, "ogg");
}

bool XScaleButton::Interactable() const {
  auto* b = button_.get();
  return b && b->interactable();
}

void XScaleButton::SetInteractable(bool on) {
  if (auto* b = button_.get()) b->setInteractable(on);
}

void XScaleButton::onPointerDown(eng::ui::PointerEventData&) {
  press_.kill();
  transform().setLocalScale({ScaleUp, ScaleUp, ScaleUp});
  press_ = eng::tween::scale(transform(), ScaleDown, DurationDown).setEase(EaseDown);
}

void XScaleButton::onPointerUp(eng::ui::PointerEventData&) {
  press_.kill();
  transform().setLocalScale({ScaleDown, ScaleDown, ScaleDown});
  press_ = eng::tween::scale(transform(), ScaleUp, DurationUp).setEase(EaseUp);
}

void XAudioButton::awake() {
  audio_ = widgetAudio();
  auto* b = gameObject().getComponent<eng::ui::Button>();
  button_ = b;
  if (b)
    subscription_ = b->onClick().add([this] {
      onClick_.invoke();
      if (audio_) audio_->SimplePlaySound(AudioName, 0, "ogg");
    });
}

void XAudioButton::onDestroy() {
  if (auto* b = button_.get()) b->onClick().remove(subscription_);
  button_ = nullptr;
}

bool XAudioButton::Interactable() const {
  auto* b = button_.get();
  return b && b->interactable();
}

void XAudioButton::SetInteractable(bool on) {
  if (auto* b = button_.get()) b->setInteractable(on);
}

}  // namespace game
