/*
 * Converts between a count of milliseconds since 1970 and calendar fields, and between UTC and
 * local time using a clock's offset. A DateTime carries the count and its kind, and the fields are
 * worked out from the count at each call. Floor division keeps times before 1970 right: -1 ms is
 * 23:59:59.999 on 1969-12-31.
 */
#include "game/services/time/date_time.hpp"

#include <fmt/format.h>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"

namespace game {
namespace {

// Days from 1970-01-01 to a civil date, and back (the proleptic Gregorian calendar, by eras of
// 400 years so that every step is exact integer arithmetic).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no later month.
  y -= m <= 2;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0, 1 April (153 + 2) / 5 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For 1970-01-01
  // the era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
  // 145999 gives year 399; without the corrections it would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that the March-based count took from them.
  return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

std::int64_t msOfDay(std::int64_t ms) { return floorMod(ms, DateTime::kMsPerDay); }

}  // namespace

std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t q = floorDiv(numerator, denominator);
  const std::int64_t r = numerator - q * denominator;  // 0 <= r < denominator for a positive denominator
  const std::int64_t twice = 2 * r;
  // A tie goes to the even neighbour: 5/2 gives 2, 7/2 gives 4 and -5/2 gives -2. Testing for "not
  // 0" matters because an odd negative q leaves -1. The denominator must be positive.
  if (twice > denominator || (twice == denominator && (q % 2 != 0))) return q + 1;
  return q;
}

const eng::ClockSource& deviceClock() {
  static const eng::SystemClock system;
  // The engine is asked at each call, so its clock takes over from the system clock as soon as an
  // engine exists.
  if (auto* e = eng::Engine::current()) return e->clock();
  return system;
}

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
  // Day and time fields are not range-checked but carry over: hour 24 is midnight of the next day.
  // The month must be 1 to 12. The kind is attached without shifting the time.
  const std::int64_t days = daysFromCivil(year, month, day);
  const std::int64_t ms =
      days * kMsPerDay + ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kMsPerSecond + millisecond;
  return DateTime(ms, kind);
}

DateTime DateTime::utcNow(const eng::ClockSource& clock) { return DateTime(clock.unixMilliseconds(), DateTimeKind::Utc); }

DateTime DateTime::localNow(const eng::ClockSource& clock) { return utcNow(clock).toLocalTime(clock); }

CivilDate DateTime::civil() const { return civilFromDays(floorDiv(ms_, kMsPerDay)); }
int DateTime::hour() const { return static_cast<int>(msOfDay(ms_) / 3600000); }
int DateTime::minute() const { return static_cast<int>(msOfDay(ms_) / 60000 % 60); }
int DateTime::second() const { return static_cast<int>(msOfDay(ms_) / 1000 % 60); }
int DateTime::millisecond() const { return static_cast<int>(msOfDay(ms_) % 1000); }
DateTime DateTime::date() const { return DateTime(floorDiv(ms_, kMsPerDay) * kMsPerDay, kind_); }
std::int64_t DateTime::dayNumber() const { return floorDiv(ms_, kMsPerDay) + kDaysBeforeEpoch; }

DateTime DateTime::toLocalTime(const eng::ClockSource& clock) const {
  // The kind guards against applying the offset twice.
  if (kind_ == DateTimeKind::Local) return *this;
  const std::int64_t offset = clock.utcOffsetSeconds(floorDiv(ms_, kMsPerSecond));
  return DateTime(ms_ + offset * kMsPerSecond, DateTimeKind::Local);
}

DateTime DateTime::toUniversalTime(const eng::ClockSource& clock) const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset is looked up at the local value read as UTC; it differs only within the hour
  // around a change of daylight-saving time.
  const std::int64_t offset = clock.utcOffsetSeconds(floorDiv(ms_, kMsPerSecond));
  return DateTime(ms_ - offset * kMsPerSecond, DateTimeKind::Utc);
}

std::string DateTime::toString() const {
  // The kind is not printed, so a UTC and a local time with equal fields give the same text.
  const CivilDate c = civil();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", c.year, c.month, c.day, hour(), minute(), second(),
                     millisecond());
}

}  // namespace game
