#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng::ui {
class Label;
}

namespace game {

// One cell of the multiplier strip.
class LotteryNumber final : public eng::Component {
 public:
  float Value = 0;
  int Index = 0;
  eng::Handle<eng::ui::Label> NumberText;

  // "x" and the value, written the same in every region ("x1.2").
  void SetValue(float v);
  static std::string Text(float v);
};

}  // namespace game
