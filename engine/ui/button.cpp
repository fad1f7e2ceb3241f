/*
 * Passes clicks on while the button is active and interactable.
 */
#include "engine/ui/button.hpp"

namespace eng::ui {

void Button::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick_.invoke();
}

}  // namespace eng::ui
