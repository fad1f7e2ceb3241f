#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Number texts of the redeem and bridge messages, the same on every device whatever its language:
// "." is the decimal separator and nothing groups digits.

// The shortest decimal text that reads back as the same float: 7.3f -> "7.3", 5.0f -> "5",
// 1e-05f -> "1E-05", 1e+20f -> "1E+20" (exponent form below 1e-4 and from 1e7 on).
std::string roundTripFloatText(float value);

// A decimal number such as "0.8", "-2", "1.5e3", optionally between white space. A ",", a
// thousands group, "Infinity", "NaN", hexadecimal or a value outside the float range gives none,
// so "0,8" is never read as 8.
std::optional<float> parseInvariantFloat(std::string_view text);
// A decimal 32-bit integer, optionally signed and between white space.
std::optional<std::int32_t> parseInvariantInt(std::string_view text);

}  // namespace game
