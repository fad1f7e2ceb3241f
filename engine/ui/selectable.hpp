#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_event.hpp"

namespace eng::ui {

class Graphic;

// The colours a widget's target graphic is tinted with in each state.
struct StateColors {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets a player presses (buttons, sliders, text fields): an interactable switch
// (and with it the canvas groups above), selection on press, and feedback on its target graphic
// (the graphic on its own object unless set): a tint per state and, when pressedScale is not 1,
// its object scaled while pressed. A widget that is not interactable ignores the pointer and
// shows the disabled tint.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable, and allowed by every canvas group above.
  bool isInteractable() const;
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g);
  StateColors colors() const { return colors_; }
  void setColors(StateColors c) {
    colors_ = c;
    refreshState();
  }
  float pressedScale() const { return pressedScale_; }
  void setPressedScale(float s) { pressedScale_ = s; }
  // Held down with the pointer still over it.
  bool isPressed() const { return down_ && inside_ && isInteractable(); }
  bool isSelected() const;

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onSelect() override {}
  void onDeselect() override {}

 protected:
  void onEnable() override { refreshState(); }
  void onDisable() override;
  void lateUpdate() override { refreshState(); }
  void refreshState();

 private:
  bool interactable_ = true;
  Handle<Graphic> target_;
  bool targetSet_ = false;
  StateColors colors_;
  float pressedScale_ = 1;
  bool down_ = false, inside_ = false;
  bool scaled_ = false;
  Vec3 unpressedScale_ = Vec3::one();
};

}  // namespace eng::ui
