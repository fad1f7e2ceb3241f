#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/input/text_input.hpp"
#include "engine/ui/pointer_event.hpp"

namespace eng::ui {

class Canvas;
class EventSystem;

// Feeds its event system with the engine's primary pointer (the InputSystem's, as touches are
// seen: enter on press, exit on release) and the keyboard's text. A press goes down to the
// topmost target; a release goes up to the object that took the press, and is a click only when
// it ends on the same click target and no drag of another object took the pointer on the way.
// Drags begin past the event system's threshold.
class StandaloneInputModule final : public Component {
 public:
  // The keyboard: the platform's (SDL, when a window runs) and anything a test types.
  TextInput& textInput() { return text_; }
  const PointerEventData& pointer() const { return data_; }

  // One frame: the pointer over the canvases (in drawing order), then the keyboard.
  void process(EventSystem& es, const std::vector<Canvas*>& canvases);

 protected:
  void awake() override;
  void onDisable() override;

 private:
  void press(EventSystem& es, GameObject* over);
  void release(GameObject* over);
  void drag(EventSystem& es);
  void enterAndExit(GameObject* over);

  PointerEventData data_;
  TextInput text_;
};

}  // namespace eng::ui
