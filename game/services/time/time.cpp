/*
 * Turns dates into whole seconds or milliseconds from 1970 and into display texts. The timestamp
 * calls end in one helper that ignores the date's kind, so a local timestamp counts local calendar
 * time and is not the UTC instant. The local forms convert with the device clock first and cut to
 * midnight afterwards. The countdown texts and unit conversions work on plain numbers and need no
 * clock.
 */
#include "game/services/time/time.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace game {
namespace {

std::int64_t spanFromEpoch(const DateTime& date, bool seconds) {
  const std::int64_t ms = date.msSinceEpoch() - Time::Time_Offset.msSinceEpoch();
  // Rounding can carry into the next day: 86399600 ms (23:59:59.600) gives 86400 s. Halves go to
  // the even second, so 1500 ms and 2500 ms both give 2.
  return seconds ? roundHalfEven(ms, DateTime::kMsPerSecond) : ms;
}

}  // namespace

std::int64_t Time::GetUTCTimeStamp(const DateTime& date, bool seconds) { return spanFromEpoch(date, seconds); }
// 1970-01-02 10:00 gives 86400 here and 172800 from GetUTCNextDayZero.
std::int64_t Time::GetUTCDayZero(const DateTime& date, bool seconds) { return spanFromEpoch(date.date(), seconds); }
std::int64_t Time::GetUTCNextDayZero(const DateTime& date, bool seconds) {
  return spanFromEpoch(date.date().addDays(1), seconds);
}

std::int64_t Time::GetLocalTimeStamp(const DateTime& date, bool seconds) {
  return spanFromEpoch(date.toLocalTime(deviceClock()), seconds);
}
std::int64_t Time::GetLocalDayZero(const DateTime& date, bool seconds) {
  // The conversion must come before date(): at UTC+8, 1970-01-01 20:00 UTC is already 04:00 on the
  // 2nd, so the result is 86400 and not 0.
  return spanFromEpoch(date.toLocalTime(deviceClock()).date(), seconds);
}
std::int64_t Time::GetLocalNextDayZero(const DateTime& date, bool seconds) {
  return spanFromEpoch(date.toLocalTime(deviceClock()).date().addDays(1), seconds);
}

// The result has no kind, so toLocalTime later reads it as UTC.
DateTime Time::TimeStampToDataTime(std::int64_t seconds) { return Time_Offset.addSeconds(seconds); }

std::string Time::GetLocalHMS(const DateTime& date, const std::string& separator) {
  const DateTime t = date.toLocalTime(deviceClock());
  return fmt::format("{:02}{}{:02}{}{:02}", t.hour(), separator, t.minute(), separator, t.second());
}

std::string Time::GetLocalYMD(const DateTime& date, const std::string& separator) {
  const CivilDate c = date.toLocalTime(deviceClock()).civil();
  // Only the year is padded: 5 January 2026 gives "2026-1-5".
  return fmt::format("{:04}{}{}{}{}", c.year, separator, c.month, separator, c.day);
}

std::string Time::GetLocalYMD_HMS(const DateTime& date, const std::string& dateSeparator,
                                  const std::string& timeSeparator) {
  const DateTime t = date.toLocalTime(deviceClock());
  const CivilDate c = t.civil();
  return fmt::format("{:04}{}{}{}{} {:02}{}{:02}{}{:02}", c.year, dateSeparator, c.month, dateSeparator, c.day,
                     t.hour(), timeSeparator, t.minute(), timeSeparator, t.second());
}

std::string Time::ToDHM(std::int64_t seconds) {
  const std::int64_t s = std::max<std::int64_t>(0, seconds - 1);
  if (s >= SEC_DAY) {
    // Less than a minute past whole days shows days alone: 86401 becomes s = 86400 and gives "1d",
    // while 90061 gives "1d 1h 1m".
    if (s % SEC_H < SEC_M && s % SEC_DAY < SEC_H) return fmt::format("{}d", s / SEC_DAY);
    return fmt::format("{}d {}h {}m", s / SEC_DAY, s % SEC_DAY / SEC_H, s % SEC_H / SEC_M);
  }
  if (s < SEC_H) return fmt::format("{}m {}s", s / SEC_M, s % SEC_M);
  const std::int64_t h = s / SEC_H;
  const std::int64_t r = s % SEC_H;
  // Under a minute past the hour the rest is dropped: 3601 gives "1h", 3661 gives "1h 1m 0s".
  if (r < SEC_M) return fmt::format("{}h", h);
  return fmt::format("{}h {}m {}s", h, r / SEC_M, r % SEC_M);
}

std::string Time::ToHMS(std::int64_t seconds) {
  const std::int64_t s = std::max<std::int64_t>(0, seconds);
  if (s < SEC_H) return fmt::format("00:{:02}:{:02}", s / SEC_M, s % SEC_M);
  // Hours do not wrap into days: 90000 gives "25:00:00".
  return fmt::format("{:02}:{:02}:{:02}", s / SEC_H, s % SEC_H / SEC_M, s % SEC_M);
}

int Time::ToMilliseconds(float seconds) {
  // In single precision, as the lengths it converts are kept: 0.16f * 1000 is 160, not 159.
  const float ms = seconds * static_cast<float>(TimeUnit);
  // Written as a negated test so that NaN lands here too and becomes 0. The range checks must
  // precede the cast, which is undefined for values an int cannot hold.
  if (!(ms > -2147483648.0f)) return ms != ms ? 0 : std::numeric_limits<int>::min();
  if (!(ms < 2147483648.0f)) return std::numeric_limits<int>::max();
  return static_cast<int>(ms);
}

float Time::ToSeconds(int milliseconds) { return static_cast<float>(milliseconds / TimeUnitF); }

}  // namespace game
