#pragma once
#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"

namespace eng::ui {

// A pressable widget: its click signal runs when a press and its release land on it while it
// is interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  Signal<>& onClick() { return onClick_; }
  void onPointerClick(PointerEventData& e) override;

 private:
  Signal<> onClick_;
};

}  // namespace eng::ui
