/*
 * Animates the scale of pressed buttons and looks up the audio service for the widgets. Clicks and
 * sounds go through ButtonClick; the pointer handlers only change the scale.
 */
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
  // Null when there is no running core or no audio service; the widgets then stay silent.
  return core ? core->container().tryResolve<IAudio>() : nullptr;
}

void XScaleButton::awake() { click_.attach(gameObject(), AudioName); }

void XScaleButton::onDestroy() { click_.detach(); }

void XScaleButton::onPointerDown(eng::ui::PointerEventData&) {
  press_.kill();
  // Starts from the full ScaleUp value even if a tween was cut off midway; with the defaults the
  // object grows from 1.0 to 1.05.
  transform().setLocalScale({ScaleUp, ScaleUp, ScaleUp});
  press_ = eng::tween::scale(transform(), ScaleDown, DurationDown).setEase(EaseDown);
}

void XScaleButton::onPointerUp(eng::ui::PointerEventData&) {
  press_.kill();
  transform().setLocalScale({ScaleDown, ScaleDown, ScaleDown});
  press_ = eng::tween::scale(transform(), ScaleUp, DurationUp).setEase(EaseUp);
}

void XAudioButton::awake() { click_.attach(gameObject(), AudioName); }

void XAudioButton::onDestroy() { click_.detach(); }

}  // namespace game
