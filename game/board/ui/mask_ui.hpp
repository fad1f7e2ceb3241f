#pragma once
#include "framework/core/behaviour.hpp"

namespace game {

// A panel that is only its template: a mask over the screens below it.
class MaskUI final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "MaskUI";
};

}  // namespace game
