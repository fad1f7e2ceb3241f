/*
 * Keeps a strip cell's stored multiplier and its label in step, storing the number even without a
 * label.
 */
#include "game/economy/multiplier/lottery_number.hpp"

#include <fmt/format.h>

#include "engine/ui/label.hpp"

namespace game {

std::string LotteryNumber::Text(float v) { return fmt::format("x{}", v); }

void LotteryNumber::SetValue(float v) {
  Value = v;
  if (auto* l = NumberText.get()) l->setText(Text(v));
}

}  // namespace game
