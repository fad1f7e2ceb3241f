#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

// Conversions for numbered nodes: colours by number, texts and font sizes for their numbers,
// and short score texts.
struct Utils {
  static constexpr std::array<const char*, 10> Colors{"#fecd6e", "#e58a8a", "#92cc77", "#e5a87e", "#76cdc7",
                                                      "#78aeca", "#5a8fcf", "#e587b8", "#d787e5", "#f4727e"};
  static std::string ConvertNodeColor(int n);
  static std::string ConvertLevelColor(int n);
  static bool ConvertNodeType(int n);
  // 2 to the n, as a number's default text ("1024", "1.152921504606847E+18").
  static std::string ConvertNodeString(int n);
  static int ConvertNodeFontSize(const std::string& text);
  static int ConvertPreviewFontSize(const std::string& text);
  // "1.23M" for 1,234,567; numbers under 1,000 as they are. Beyond the last suffix ("bz") the
  // last one is kept.
  static std::string ConvertScoreString(double value);
  static const std::array<std::string, 86>& ScoreSuffixes();
  // Today's local midnight since 1970-01-01, in seconds (`tenBits`) or milliseconds, for the
  // moment `nowUnixSeconds` at the device's time-zone offset.
  static std::int64_t GetLocalDayZero(bool tenBits, std::int64_t nowUnixSeconds, std::int64_t utcOffsetSeconds);
  static std::int64_t GetLocalDayZero(bool tenBits);
};

}  // namespace game
