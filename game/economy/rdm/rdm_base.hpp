#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class ClockSource;
}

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
};

}  // namespace game
