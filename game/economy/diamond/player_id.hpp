#pragma once
#include <optional>
#include <string>

namespace game {

// The player id a gift card goes to, as typed: it travels to the redeem server as the order's
// address, so only a plain id passes.
struct PlayerId {
  static constexpr std::size_t kMaxLength = 64;
  static constexpr const char* kInvalid = "Please enter a valid Player Id!";

  // Spaces around it are dropped. None when it is longer than kMaxLength or holds anything but
  // letters, digits and "._-@"; "" when nothing is left.
  static std::optional<std::string> Clean(const std::string& typed);
};

}  // namespace game
