/*
 * Checks the time helpers against a virtual clock with a fixed instant and a chosen offset from
 * UTC, so that results don't depend on the machine. The helpers are static and take no clock, so a
 * ClockAt has to be alive while those that read the time or the offset are called. The tables
 * cover rounding, day limits, countdown texts and the parsing of a server answer.
 */
#include "game/shell/time/time_util.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"

using game::DateTime;
using game::TimeUtil;

namespace {

constexpr std::int64_t kNowMs = 1767261600500;  // 2026-01-01T10:00:00.5Z

// The clock is declared before the engine because members are initialised in that order and the
// engine's configuration takes the clock.
struct ClockAt {
  std::shared_ptr<eng::VirtualClock> clock;
  eng::Engine engine;
  explicit ClockAt(std::int64_t offset, std::int64_t unixMs = kNowMs)
      : clock(std::make_shared<eng::VirtualClock>(unixMs, offset)), engine(eng::EngineConfig{clock}) {}
};

TEST(TimeUtil, DeviceClockStampsAndMidnights) {
  ClockAt at(-5 * 3600);  // UTC-5: 05:00:00.5 local
  EXPECT_EQ(TimeUtil::GetUtcTimeStamp(true), 1767261600) << "half a second after an even second stays";
  EXPECT_EQ(TimeUtil::GetUtcTimeStamp(false), kNowMs);
  // The local stamp is the UTC one shifted by the offset: 1767261600 - 18000 = 1767243600, which
  // reads as 05:00 on the same date.
  EXPECT_EQ(TimeUtil::GetLocalTimeStamp(true), 1767261600 - 5 * 3600);
  EXPECT_EQ(TimeUtil::GetTimeStamp(false), kNowMs - 5 * 3600 * 1000);
  EXPECT_EQ(TimeUtil::GetUtcDayZero(true), 1767225600);
  EXPECT_EQ(TimeUtil::GetUtcNextDayZero(true), 1767225600 + 86400);
  EXPECT_EQ(TimeUtil::GetLocalDayZero(true), 1767225600);
  EXPECT_EQ(TimeUtil::GetLocalNextDayZero(false), (std::int64_t{1767225600} + 86400) * 1000);
  EXPECT_EQ(TimeUtil::GetUtcDayZero(DateTime::fromCivil(2026, 2, 3, 4, 5, 6), true), 1770076800);
  // 1.5 s becomes 2, while the half second in the first check goes down to the even 1767261600.
  // Together they pin rounding of halves to the even neighbour; cutting off would give 1 here.
  EXPECT_EQ(TimeUtil::DateToTimeStamp(DateTime::fromCivil(1970, 1, 1, 0, 0, 1, 500), true), 2);
  EXPECT_EQ(TimeUtil::GetStartTimeStamp(), DateTime(-5 * 3600 * 1000, game::DateTimeKind::Local));
  EXPECT_DOUBLE_EQ(TimeUtil::SToHour(5400), 1.5);
}

TEST(TimeUtil, LocalSecondsUseTheOffsetAtTheEpoch) {
  struct Case {
    std::int64_t offset, unix, local, localZero, days;
  };
  // Days from 0001-01-01 to 1970-01-01: 1969 * 365 + 477 leap days.
  constexpr std::int64_t kDays1970 = 719162;
  // The last row is the one below zero: 1800 - 3600 = -1800 belongs to the day that began at
  // -86400. Division that cuts towards zero would give day start 0 and a day number one too high.
  const Case cases[] = {
      {0, 0, 0, 0, kDays1970},
      {0, 86400 - 1, 86399, 0, kDays1970},
      {0, 86400, 86400, 86400, kDays1970 + 1},
      {3600, 86400 - 1, 86400 + 3599, 86400, kDays1970 + 1},
      {-3600, 1800, -1800, -86400, kDays1970 - 1},
  };
  for (const auto& c : cases) {
    ClockAt at(c.offset);
    EXPECT_EQ(TimeUtil::TimeStampToLocalTimeStamp(c.unix), c.local) << c.offset << " " << c.unix;
    EXPECT_EQ(TimeUtil::TimeStampToLocalZeroTimeStamp(c.unix), c.localZero) << c.offset << " " << c.unix;
    EXPECT_EQ(TimeUtil::TimeStampToDays(c.unix), c.days) << c.offset << " " << c.unix;
  }
}

TEST(TimeUtil, DateTextsWithoutTimeZone) {
  ClockAt at(9 * 3600);
  EXPECT_EQ(TimeUtil::TicksToDateTime(0, false), "January-01-1970");
  // One day in both forms: with true the value is in seconds and the text short, with false it is
  // in milliseconds and the text long.
  EXPECT_EQ(TimeUtil::TicksToDateTime(1796428800, true), "Dec.05,2026");
  EXPECT_EQ(TimeUtil::TicksToDateTime(1796428800000, false), "December-05-2026");
}

TEST(TimeUtil, CountdownTextsNeverShowANegativePartOrAFullUnit) {
  struct Case {
    std::int64_t seconds;
    const char* maohao;
    const char* toH;
    const char* sec;
  };
  // The third text counts one second less than it is given, but not below zero: 3600 is shown as
  // 59m 59s and 3601 as 1h. From an hour up it drops the seconds, so 90061 becomes 90060 and reads
  // 1d 1h 1m. The second text shortens to bare hours when the minutes are zero, which is why 3601
  // is 1h but 3660 is 1h 1m 0s.
  const Case cases[] = {
      {-3, "00:00", "0m 0s", "0m 0s"},
      {0, "00:00", "0m 0s", "0m 0s"},
      {59, "00:59", "0m 59s", "0m 58s"},
      {65, "01:05", "1m 5s", "1m 4s"},
      {3599, "59:59", "59m 59s", "59m 58s"},
      {3600, "01:00:00", "1h", "59m 59s"},
      {3601, "01:00:01", "1h", "1h"},
      {3660, "01:01:00", "1h 1m 0s", "1h"},
      {86400, "24:00:00", "24h", "23h 59m 59s"},
      {86401, "24:00:01", "24h", "1d"},
      {86400 + 3600 + 61, "25:01:01", "25h 1m 1s", "1d 1h 1m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::FormatSecToMaohao(c.seconds), c.maohao) << c.seconds;
    EXPECT_EQ(TimeUtil::FormatSecToH(c.seconds), c.toH) << c.seconds;
    EXPECT_EQ(TimeUtil::FormatSec(c.seconds), c.sec) << c.seconds;
  }
}

TEST(TimeUtil, AnAnswerCountsOnlyWithAPlausibleTimestamp) {
  struct Case {
    const char* body;
    std::optional<std::int64_t> seconds;
  };
  // Milliseconds are cut off here, not rounded: ...999 still gives 1767270000. The earliest
  // accepted row is the start of the year 2000.
  const Case cases[] = {
      {R"({"timestamp":1767270000999})", 1767270000},
      {R"({"timestamp":1767270000000,"other":1})", 1767270000},
      {R"({ "timestamp" : 946684800000 })", 946684800},
      {R"({"timestamp":0})", std::nullopt},
      {R"({})", std::nullopt},
      {R"({"timestamp":"1767270000000"})", std::nullopt},
      {R"({"timestamp":1767270000000.5})", std::nullopt},
      {R"({"timestamp":1767270000})", std::nullopt},  // seconds, not milliseconds: 1970
      {R"({"timestamp":-1767270000000})", std::nullopt},
      {R"({"timestamp":18446744073709551615})", std::nullopt},
      {R"([1767270000000])", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtil::readAnswer(c.body), c.seconds) << c.body;
}

}  // namespace
