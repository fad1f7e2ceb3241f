#pragma once
#include <string_view>

namespace game {

// The ball face that stands for a cash currency wherever its balance shows ("pp" for "PayPal",
// "am" for "Amazon"); none for other currencies.
constexpr const char* CurrencyFace(std::string_view currency) {
  if (currency == "PayPal") return "pp";
  if (currency == "Amazon") return "am";
  return nullptr;
}

}  // namespace game
