#pragma once
#include "engine/core/component.hpp"

namespace eng::ui {
class RectTransform;
}

namespace game {

struct AdapScreenUtil;

enum class EFitTopType { ETopPos = 0, ETopSize = 1, EFullScroll = 2 };

// Moves or resizes a screen part for tall screens' top notch, once, when it starts (so that a
// template sets the type first). A part without a rectangle is left alone and logged.
class UIFitComp final : public eng::Component {
 public:
  EFitTopType FitType = EFitTopType::ETopPos;

  // The fit of one rectangle for given screen metrics (what start does with the screen's own).
  static void Apply(eng::ui::RectTransform& r, EFitTopType type, const AdapScreenUtil& screen);

 protected:
  void start() override;

 private:
  void Fit();
};

}  // namespace game
