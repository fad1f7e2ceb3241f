#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/signal.hpp"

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

  eng::ui::Signal<>& OnClick() { return onClick_; }
  bool Interactable() const;
  void SetInteractable(bool on);
  eng::ui::Button* button() const { return button_.get(); }

  void onPointerDown(eng::ui::PointerEventData& e) override;
  void onPointerUp(eng::ui::PointerEventData& e) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void onButtonClick();
  eng::ui::Signal<> onClick_;
  eng::Handle<eng::ui::Button> button_;
  eng::ui::Signal<>::Id subscription_ = 0;
  IAudio* audio_ = nullptr;
  eng::Tween press_;  // a press replaces the running one, so the two never fight over the scale
};

// A click event and its sound, without animation.
class XAudioButton final : public eng::Component {
 public:
  std::string AudioName = "click";
  eng::ui::Signal<>& OnClick() { return onClick_; }
  bool Interactable() const;
  void SetInteractable(bool on);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::ui::Signal<> onClick_;
  eng::Handle<eng::ui::Button> button_;
  eng::ui::Signal<>::Id subscription_ = 0;
  IAudio* audio_ = nullptr;
};

// Finds the audio service of the running core, or none.
IAudio* widgetAudio();

}  // namespace game
