/*
 * Checks the calendar type and the time helpers against tables of expected values. The calendar
 * cases build a value from its fields and read the fields back; the helper cases feed in
 * timestamps or second counts and compare numbers or text. The local forms depend on a device
 * zone, so their test builds an engine around a virtual clock with a fixed offset. The duration
 * formatters are probed mainly at the edges where one unit rolls into the next.
 */
#include "game/services/time/time.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"

using game::DateTime;
using game::DateTimeKind;
using game::Time;

namespace {

TEST(DateTime, CalendarFieldsRoundTripAcrossErasAndLeapDays) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
  };
  // The 1969 case lies 1 ms before the epoch, so a negative count must round down to the previous
  // day instead of toward zero. 2000 has a 29 February because it divides by 400; 2100 does not.
  const Case cases[] = {
      {1970, 1, 1, 0, 0, 0, 0},      {1969, 12, 31, 23, 59, 59, 999}, {2000, 2, 29, 12, 0, 0, 1},
      {2026, 12, 5, 8, 30, 15, 250}, {1, 1, 1, 0, 0, 0, 0},           {2100, 3, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const DateTime t = DateTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.mo);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.hour(), c.h);
    EXPECT_EQ(t.minute(), c.mi);
    EXPECT_EQ(t.second(), c.s);
    EXPECT_EQ(t.millisecond(), c.ms) << t.toString();
  }
  // One day is 24 * 3600 * 1000 = 86400000 ms. Day numbers count from 1 January of year 1, while
  // milliseconds count from 1970, and kDaysBeforeEpoch is the distance between the two origins.
  EXPECT_EQ(DateTime::fromCivil(1970, 1, 2).msSinceEpoch(), 86400000);
  EXPECT_EQ(DateTime::fromCivil(1, 1, 1).dayNumber(), 0);
  EXPECT_EQ(DateTime::fromCivil(1970, 1, 1).dayNumber(), DateTime::kDaysBeforeEpoch);
}

TEST(Time, TimestampsRoundHalvesToTheEvenSecond) {
  struct Case {
    std::int64_t ms;
    std::int64_t seconds;
  };
  // Half a second after an even second stays there; after an odd one it goes up to the even one.
  const Case cases[] = {{10500, 10}, {11500, 12}, {10499, 10}, {10501, 11}, {-500, 0}, {-1500, -2}, {0, 0}};
  for (const auto& c : cases) {
    const DateTime t(c.ms, DateTimeKind::Utc);
    // The flag picks the unit: true gives rounded seconds, false gives the milliseconds untouched.
    // -1500 lies halfway between -2 and -1 and goes to the even -2.
    EXPECT_EQ(Time::GetUTCTimeStamp(t, true), c.seconds) << c.ms;
    EXPECT_EQ(Time::GetUTCTimeStamp(t, false), c.ms);
  }
}

TEST(Time, DayZerosAndLocalFormsFollowTheDeviceZone) {
  auto clock = std::make_shared<eng::VirtualClock>(0, 2 * 3600);  // UTC+2
  // The GetLocal calls take no clock, so the two hours they add come from this engine's clock; it
  // has to stay alive for the whole test.
  eng::Engine engine{eng::EngineConfig{clock}};
  const DateTime utc = DateTime::fromCivil(2026, 3, 4, 23, 30, 5, 0, DateTimeKind::Utc);
  const std::int64_t utcSeconds = Time::GetUTCTimeStamp(utc);
  // 23:30:05 is 84605 seconds into the day, so taking that off leaves midnight.
  EXPECT_EQ(Time::GetUTCDayZero(utc), utcSeconds - (23 * 3600 + 30 * 60 + 5));
  EXPECT_EQ(Time::GetUTCNextDayZero(utc), Time::GetUTCDayZero(utc) + 86400);
  // 23:30 UTC is 01:30 of the next day at UTC+2.
  EXPECT_EQ(Time::GetLocalTimeStamp(utc), utcSeconds + 7200);
  // Local stamps are wall-clock readings counted as if they were UTC. The local date is already 5
  // March, so its midnight equals the UTC stamp of 5 March, with no two hours taken back.
  EXPECT_EQ(Time::GetLocalDayZero(utc), Time::GetUTCNextDayZero(utc));
  EXPECT_EQ(Time::GetLocalNextDayZero(utc), Time::GetUTCNextDayZero(utc) + 86400);
  EXPECT_EQ(Time::GetLocalHMS(utc), "01:30:05");
  EXPECT_EQ(Time::GetLocalHMS(utc, "-"), "01-30-05");
  EXPECT_EQ(Time::GetLocalYMD(utc), "2026-3-5");
  EXPECT_EQ(Time::GetLocalYMD_HMS(utc, "/", ":"), "2026/3/5 01:30:05");
  // A local value is not moved again.
  const DateTime local = utc.toLocalTime(*clock);
  EXPECT_EQ(Time::GetLocalTimeStamp(local), Time::GetLocalTimeStamp(utc));
  EXPECT_EQ(Time::TimeStampToDataTime(86400 + 61), DateTime::fromCivil(1970, 1, 2, 0, 1, 1));
}

TEST(Time, ToDHMShowsOneSecondLessAndNeverReachesTheNextUnit) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // One second comes off first, with a floor at zero: 3600 becomes 3599 and shows 59m 59s, 3601
  // becomes 3600 and shows 1h. Seconds vanish once days are shown, and trailing parts vanish when
  // the next unit down is zero, so 7260 gives 2h although 59 seconds remain.
  const Case cases[] = {
      {-5, "0m 0s"},
      {0, "0m 0s"},
      {1, "0m 0s"},
      {61, "1m 0s"},
      {3600, "59m 59s"},
      {3601, "1h"},
      {3661, "1h 1m 0s"},
      {3662, "1h 1m 1s"},
      {7260, "2h"},
      {86400, "23h 59m 59s"},
      {86401, "1d"},
      {86460, "1d"},
      {86461, "1d 0h 1m"},
      {2 * 86400 + 1, "2d"},
      {86400 + 3600 + 60 + 1, "1d 1h 1m"},
      {86400 + 3601, "1d 1h 0m"},
  };
  for (const auto& c : cases) EXPECT_EQ(Time::ToDHM(c.seconds), c.text) << c.seconds;
}

TEST(Time, ToHMSNeverShowsSixtyMinutes) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Unlike ToDHM, nothing is taken off here, and hours run past 24: 360000 / 3600 = 100.
  const Case cases[] = {{-1, "00:00:00"}, {0, "00:00:00"},     {59, "00:00:59"},      {3599, "00:59:59"},
                        {3600, "01:00:00"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(Time::ToHMS(c.seconds), c.text) << c.seconds;
}

TEST(Time, MillisecondsAndSecondsConvertInSinglePrecision) {
  struct Case {
    float seconds;
    int ms;
  };
  // 0.16f is slightly below 0.16. Multiplied in single precision it rounds to exactly 160, whereas
  // a double product would stay below and truncate to 159. Fractions are cut toward zero, so -1.5
  // ms gives -1.
  const Case cases[] = {{0.16f, 160}, {0.07f, 70}, {1.5f, 1500}, {0.0005f, 0}, {-0.0015f, -1}, {32.0f, 32000}};
  for (const auto& c : cases) EXPECT_EQ(Time::ToMilliseconds(c.seconds), c.ms) << c.seconds;
  EXPECT_FLOAT_EQ(Time::ToSeconds(1500), 1.5f);
  EXPECT_FLOAT_EQ(Time::ToSeconds(-250), -0.25f);
}

}  // namespace
