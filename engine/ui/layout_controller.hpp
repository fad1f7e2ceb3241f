#pragma once
#include "engine/core/component.hpp"

namespace eng::ui {

// A component that sizes or places rectangles (layout groups, size fitters). Its canvas asks it
// once a frame, children before parents and, on one object, those that size before those that
// place; it works only when something it depends on changed, so that code and tweens may move
// laid-out objects between changes.
class LayoutController : public Component {
 public:
  enum class Phase { Size, Place };
  // Lays out at once, changed or not.
  void layoutNow() { updateLayout(true); }
  virtual void updateLayout(bool force) = 0;
  virtual Phase phase() const { return Phase::Place; }
};

}  // namespace eng::ui
