/*
 * Converts floats to their shortest text and parses decimal text strictly. Writing searches for
 * the digits needed in scientific form, then lays the same digits out as plain or exponent text.
 * Reading trims white space, drops one leading plus sign and requires the rest to be consumed
 * whole, so a partly numeric text gives none rather than its leading number.
 */
#include "game/economy/json/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

std::string_view trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string roundTripFloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the same float.
  char digits[32];
  // Nine significant digits are enough for any finite float, so the search ends with a match. For
  // 7.3f one digit gives 7, which reads back differently, and two give 7.3, which stops the loop.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*e", precision - 1, static_cast<double>(value));
    if (std::strtof(digits, nullptr) == value) break;
  }
  // digits: [-]d[.ddd]e(+|-)xx
  std::string_view s(digits);
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  const auto e = s.find('e');
  std::string mantissa;
  for (char c : s.substr(0, e))
    if (c != '.') mantissa += c;
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 7) {
    // 0.05 has mantissa 5 and exponent -2, so one zero goes between the point and the 5.
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += mantissa;
    } else if (static_cast<std::size_t>(exponent) + 1 >= mantissa.size()) {
      out += mantissa;
      out.append(static_cast<std::size_t>(exponent) + 1 - mantissa.size(), '0');
    } else {
      // 123.45 has mantissa 12345 and exponent 2, so three digits stand before the point.
      out += mantissa.substr(0, static_cast<std::size_t>(exponent) + 1);
      out += '.';
      out += mantissa.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
  }
  out += mantissa.substr(0, 1);
  if (mantissa.size() > 1) out += "." + mantissa.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::optional<float> parseInvariantFloat(std::string_view text) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') {
    // from_chars takes no leading plus, so it is removed by hand, and the next check keeps "+-5"
    // from passing as -5.
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  bool digit = false;
  for (char c : s) {
    // from_chars would accept "inf" and "nan"; this filter turns their letters away.
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') return std::nullopt;
  }
  if (!digit) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> parseInvariantInt(std::string_view text) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // "12.5" stops at the point and "2147483648" is out of range; both give none.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace game
