#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/time/date_time.hpp"

namespace eng {
class ClockSource;
namespace ui {
class RectTransform;
}
}  // namespace eng

namespace game {

// Small helpers of the redeem client: its log and the number, time and text utilities.
class RdmBase {
 public:
  // "rdm:" + text to the engine's log, only while the bridge library's debug switch is on. Lines
  // never carry the body key, device ids, e-mail addresses or payout accounts.
  static void Log(const std::string& text);
  static void LogException(const std::string& text, const std::exception& e);
  // Always logged: what a player's log should show even without the debug switch.
  static void Warn(const std::string& text);
  static void Error(const std::string& text);

  static std::optional<float> ParseFloat(std::string_view text);
  static std::string FloatToStirng(float value);
  // Whole seconds from the Unix epoch taken in the device's local time to now: only differences
  // of it mean anything.
  static std::int64_t ToTimestamp(const eng::ClockSource& clock);
  static std::string GetSystem() { return "android"; }
  // "lessThan" <=, "moreThan" >=, "less" <, "more" >, "equal" ==; any other operator is false.
  static bool JudgeOp(std::int64_t value, std::string_view op, std::int64_t bound);
  static bool CheckEmail(const std::string& text);
  // 1234 -> "12.34", 5 -> "0.05".
  static std::string CentToString(std::int64_t cents);

  // 1970-01-01 00:00 plus the seconds, without a time zone: the caller decides what zone it is in.
  static DateTime FromTimestamp(std::int64_t seconds);
  // The lower-case hexadecimal MD5 digest of the text's bytes (UTF-8). A checksum, never a secret.
  static std::string MD5(std::string_view text);
  // Places a UI rectangle: its anchored position and its size, the anchors kept.
  static void SetRect(eng::ui::RectTransform& rect, float x, float y, float width, float height);
  // The device's offset from UTC now, as "+08:00", "-05:30" or "+00:00".
  static std::string GetTimeZone(const eng::ClockSource& clock);
  // -1, 0 or 1 as a is below, within `tolerance` of, or above b. A NaN is equal to a NaN and below
  // every number, so that sorting by it stays well ordered.
  static int CompareFloat(float a, float b, float tolerance = kFloatTolerance);
  static constexpr float kFloatTolerance = 1e-5f;
};

}  // namespace game
