#pragma once
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

// The top UI layer: toasts, the loading mask and tips live on it.
class UIHighLayer final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIHighLayer";
};

}  // namespace game
