#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::ui {

// Clips everything below its object to its rectangle, for drawing and for the pointer. The clip
// is the rectangle's bounding box on the canvas (exact unless the masking object is rotated).
// The graphic on the mask's own object is drawn only when showMaskGraphic is on.
class Mask final : public Component, public RaycastFilter {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void setShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

  bool isRaycastLocationValid(Vec2 world) const override;

 protected:
  void awake() override;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace eng::ui
