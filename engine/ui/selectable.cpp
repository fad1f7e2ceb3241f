/*
 * Shows the state of a control as a tint on its graphic and a scale on its transform. The pointer
 * handlers record whether it is held and whether the pointer is inside, then refreshState works
 * out the whole look again from those flags.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::ui {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  refreshState();
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(gameObject()); }

void Selectable::setTargetGraphic(Graphic* g) {
  // Has to run before target_ changes, or the old graphic would keep its state tint.
  if (Graphic* old = targetGraphic(); old && old != g) old->setTint(Color::white());
  target_ = g;
  // Tells a target set to null, which means no tint, from one never set, which falls back to the
  // object's own graphic.
  targetSet_ = true;
  refreshState();
}

Graphic* Selectable::targetGraphic() const {
  if (targetSet_) return target_.get();
  return gameObject().getComponent<Graphic>();
}

bool Selectable::isSelected() const {
  EventSystem* es = EventSystem::current();
  return es && es->currentSelectedGameObject() == &gameObject();
}

void Selectable::onPointerDown(PointerEventData&) {
  down_ = true;
  inside_ = true;
  refreshState();
}

void Selectable::onPointerUp(PointerEventData&) {
  down_ = false;
  refreshState();
}

void Selectable::onPointerEnter(PointerEventData&) {
  inside_ = true;
  refreshState();
}

void Selectable::onPointerExit(PointerEventData&) {
  inside_ = false;
  refreshState();
}

void Selectable::onDisable() {
  down_ = inside_ = false;
  refreshState();
  // Comes after refreshState, which restores the scale but also sets a state tint.
  if (Graphic* g = targetGraphic()) g->setTint(Color::white());
}

void Selectable::refreshState() {
  const bool usable = isInteractable();
  if (Graphic* g = targetGraphic())
    g->setTint(!usable ? colors_.disabled : isPressed() ? colors_.pressed : colors_.normal);
  const bool wantScaled = isPressed() && pressedScale_ != 1 && isActiveAndEnabled();
  // Without this, a second refresh while pressed would save the pressed scale as the normal one:
  // 0.9 would become 0.81 and never go back to 1.
  if (wantScaled == scaled_) return;
  Transform& t = transform();
  if (wantScaled) {
    unpressedScale_ = t.localScale();
    t.setLocalScale(unpressedScale_ * pressedScale_);
  } else {
    t.setLocalScale(unpressedScale_);
  }
  scaled_ = wantScaled;
}

}  // namespace eng::ui
