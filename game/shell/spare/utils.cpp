/*
 * Turns numbers into the short texts, colours and font sizes used to show them, and works out
 * local midnight. The functions keep no state apart from a suffix table built once.
 * ConvertScoreString builds on grouped: it splits the comma-separated text and uses the number of
 * groups to pick a suffix.
 */
#include "game/shell/spare/utils.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>
#include <ctime>

namespace game {

namespace {

std::string colorOf(int n) {
  const int r = n % 10;
  // The remainder keeps the sign of n, so -3 gives -3 and takes the last colour, while -10 gives 0
  // and takes the first.
  return Utils::Colors[static_cast<std::size_t>(r < 0 ? 9 : r)];
}

int sizeByLength(const std::string& text, const std::array<int, 5>& sizes, int otherwise) {
  const std::size_t n = text.size();
  // The length is in bytes; an empty text or one longer than five gets the fallback.
  return n >= 1 && n <= 5 ? sizes[n - 1] : otherwise;
}

// Whole number with thousands commas.
std::string grouped(double value) {
  std::string digits = fmt::format("{:.0f}", std::fabs(value));
  std::string out;
  // The first group takes the one or two digits left over, or three if none are: 1234567 starts
  // with "1" and becomes "1,234,567".
  const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
  // A value such as -0.4 rounds to "0" and gets no minus sign.
  return (value < 0 && digits != "0" ? "-" : "") + out;
}

}  // namespace

std::string Utils::ConvertNodeColor(int n) { return colorOf(n); }
std::string Utils::ConvertLevelColor(int n) { return colorOf(n); }
// Alternates in blocks of ten: 0 to 9 is true, 10 to 19 false, 20 to 29 true.
bool Utils::ConvertNodeType(int n) { return (n / 10) % 2 == 0; }

std::string Utils::ConvertNodeString(int n) {
  const double v = std::pow(2.0, n);
  if (std::fabs(v) < 1e15) return fmt::format("{}", v);
  // From 10^15 on, the shortest digits in the exponent form with a capital "E".
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s = ec == std::errc{} ? std::string(buf, end) : fmt::format("{:e}", v);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

int Utils::ConvertNodeFontSize(const std::string& text) { return sizeByLength(text, {10, 8, 6, 5, 4}, 6); }
int Utils::ConvertPreviewFontSize(const std::string& text) { return sizeByLength(text, {70, 55, 50, 40, 35}, 6); }

const std::array<std::string, 86>& Utils::ScoreSuffixes() {
  static const std::array<std::string, 86> table = [] {
    // The 8 single capitals and three runs of 26 fill the 86 entries exactly; their order is the
    // scale, each entry a thousand times the one before.
    std::array<std::string, 86> t;
    std::size_t i = 0;
    for (const char* s : {"K", "M", "G", "T", "E", "Z", "Y", "B"}) t[i++] = s;
    for (char c = 'a'; c <= 'z'; ++c) t[i++] = std::string(1, c);
    for (char c = 'a'; c <= 'z'; ++c) t[i++] = std::string("a") + c;
    for (char c = 'a'; c <= 'z'; ++c) t[i++] = std::string("b") + c;
    return t;
  }();
  return table;
}

std::string Utils::ConvertScoreString(double value) {
  if (!std::isfinite(value)) return "0";
  const std::string text = grouped(value);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(text.substr(start, comma - start));
  parts.push_back(text.substr(start));
  if (parts.size() == 1) return text;
  const auto& suffixes = ScoreSuffixes();
  // "1,234,567" has three groups, so the index is 1, the suffix "M" and the result "1.23M". The
  // decimals are cut, not rounded: 1,999 gives "1.99K".
  const std::size_t index = std::min(parts.size() - 2, suffixes.size() - 1);
  return parts[0] + "." + parts[1].substr(0, 2) + suffixes[index];
}

std::int64_t Utils::GetLocalDayZero(bool tenBits, std::int64_t now, std::int64_t offset) {
  const std::int64_t local = now + offset;
  // Division rounds towards zero, so negative times need their own form to round down: local -1
  // gives day -1, not 0.
  const std::int64_t day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  // With now 90000 and offset 3600, local is 93600, the day is 1 and midnight is 82800 in UTC
  // seconds.
  const std::int64_t midnight = day * 86400 - offset;
  return tenBits ? midnight : midnight * 1000;
}

std::int64_t Utils::GetLocalDayZero(bool tenBits) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return GetLocalDayZero(tenBits, static_cast<std::int64_t>(now), static_cast<std::int64_t>(local.tm_gmtoff));
}

}  // namespace game
