#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/signal.hpp"

namespace eng {
class GameObject;
namespace ui {
class Button;
}
}  // namespace eng

namespace game {

class IAudio;

// The click of the engine button on a widget's object, raised again as the widget's own click
// (only while the button is interactable), then the widget's click sound. The widget attaches it
// in awake and detaches it in onDestroy; the sound is read at each click, so a widget may rename
// it after awake.
class ButtonClick {
 public:
  void attach(eng::GameObject& owner, const std::string& audioName);
  void detach();

  eng::ui::Signal<>& onClick() { return onClick_; }
  bool interactable() const;
  void setInteractable(bool on);
  eng::ui::Button* button() const { return button_.get(); }

 private:
  eng::ui::Signal<> onClick_;
  eng::Handle<eng::ui::Button> button_;
  eng::ui::Signal<>::Id subscription_ = 0;
  IAudio* audio_ = nullptr;
  const std::string* audioName_ = nullptr;
};

}  // namespace game
