#pragma once
#include "engine/core/math.hpp"
#include "engine/ui/layout_controller.hpp"

namespace eng::ui {

// Sizes its object's rectangle to what it holds: the preferred size of the layout group on the
// same object, or else of its label.
class ContentSizeFitter final : public LayoutController {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  void setHorizontalFit(FitMode m) { horizontal_ = m; }
  FitMode verticalFit() const { return vertical_; }
  void setVerticalFit(FitMode m) { vertical_ = m; }

  void updateLayout(bool force) override;
  Phase phase() const override { return Phase::Size; }

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace eng::ui
