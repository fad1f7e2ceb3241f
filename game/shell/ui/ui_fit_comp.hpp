#pragma once
#include "engine/core/component.hpp"

namespace game {

enum class EFitTopType { ETopPos = 0, ETopSize = 1, EFullScroll = 2 };

// Moves or resizes a screen part for tall screens' top notch, once, when created.
class UIFitComp final : public eng::Component {
 public:
  EFitTopType FitType = EFitTopType::ETopPos;
  // Applies the fit (templates call it after setting the type).
  void Fit();
};

}  // namespace game
