#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/signal.hpp"
#include "game/services/widgets/button_click.hpp"

namespace eng::ui {
class Button;
}

namespace game {

class IAudio;

// The button of most screens: the engine button on its object raises the click (only while
// interactable), then the click sound plays; a press scales the object down and a release back
// up, whether or not the button is interactable.
class XScaleButton final : public eng::Component, public eng::ui::PointerDownHandler, public eng::ui::PointerUpHandler {
 public:
  std::string AudioName = "click";
  float ScaleDown = 1.05f;
  float DurationDown = 0.122f;
  eng::Ease EaseDown = eng::Ease::Linear;
  float ScaleUp = 1.0f;
  float DurationUp = 0.122f;
  eng::Ease EaseUp = eng::Ease::Linear;

  eng::ui::Signal<>& OnClick() { return click_.onClick(); }
  bool Interactable() const { return click_.interactable(); }
  void SetInteractable(bool on) { click_.setInteractable(on); }
  eng::ui::Button* button() const { return click_.button(); }

  void onPointerDown(eng::ui::PointerEventData& e) override;
  void onPointerUp(eng::ui::PointerEventData& e) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  ButtonClick click_;
  eng::Tween press_;  // a press replaces the running one, so the two never fight over the scale
};

// A click event and its sound, without animation.
class XAudioButton final : public eng::Component {
 public:
  std::string AudioName = "click";
  eng::ui::Signal<>& OnClick() { return click_.onClick(); }
  bool Interactable() const { return click_.interactable(); }
  void SetInteractable(bool on) { click_.setInteractable(on); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  ButtonClick click_;
};

// Finds the audio service of the running core, or none.
IAudio* widgetAudio();

}  // namespace game
