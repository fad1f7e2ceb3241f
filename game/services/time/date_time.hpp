#pragma once
#include <cstdint>
#include <string>

namespace eng {
class ClockSource;
}

namespace game {

// Whether a date and time is UTC, the device's local time, or a plain calendar value.
enum class DateTimeKind { Unspecified, Utc, Local };

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// A calendar date and time to the millisecond (proleptic Gregorian calendar), kept as the
// milliseconds from 1970-01-01 00:00:00 of its own calendar, so a local time counts from local
// midnight of that day. Arithmetic and comparison ignore the kind, as calendar values do.
class DateTime {
 public:
  static constexpr std::int64_t kMsPerSecond = 1000;
  static constexpr std::int64_t kMsPerDay = 86400 * kMsPerSecond;
  // Days from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kDaysBeforeEpoch = 719162;

  constexpr DateTime() = default;
  constexpr DateTime(std::int64_t msSinceEpoch, DateTimeKind kind) : ms_(msSinceEpoch), kind_(kind) {}
  static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  // 1970-01-01 00:00:00 without a kind.
  static constexpr DateTime epoch() { return DateTime(0, DateTimeKind::Unspecified); }

  // Now, as the clock source tells it (its UTC time, or that time in its local time zone).
  static DateTime utcNow(const eng::ClockSource& clock);
  static DateTime localNow(const eng::ClockSource& clock);

  std::int64_t msSinceEpoch() const { return ms_; }
  DateTimeKind kind() const { return kind_; }

  CivilDate civil() const;
  int year() const { return civil().year; }
  int month() const { return civil().month; }
  int day() const { return civil().day; }
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  // Midnight at the start of this date, same kind.
  DateTime date() const;
  // Days from 0001-01-01 to this date.
  std::int64_t dayNumber() const;

  DateTime addMilliseconds(std::int64_t ms) const { return DateTime(ms_ + ms, kind_); }
  DateTime addSeconds(std::int64_t s) const { return addMilliseconds(s * kMsPerSecond); }
  DateTime addDays(std::int64_t d) const { return addMilliseconds(d * kMsPerDay); }

  // A UTC or unspecified value is taken as UTC and moved into the clock's local time zone; a
  // local value stays as it is.
  DateTime toLocalTime(const eng::ClockSource& clock) const;
  // A local or unspecified value is taken as local time and moved to UTC; a UTC value stays.
  DateTime toUniversalTime(const eng::ClockSource& clock) const;

  // "2026-01-01 10:00:00.000", for logs.
  std::string toString() const;

  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ms_ == b.ms_; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ms_ <=> b.ms_; }

 private:
  std::int64_t ms_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Whole-number division and remainder rounded toward minus infinity: a time before 1970 still
// falls on the day it belongs to.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// `numerator / denominator` rounded to the nearest whole number, halves to the even one.
std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator);

// The device's clock: the engine's when one runs (a virtual one in tests), else the system's.
const eng::ClockSource& deviceClock();

}  // namespace game
