#pragma once
#include <cstdint>
#include <string>

#include "game/services/time/date_time.hpp"

namespace game {

// Unix timestamps of dates and countdown texts. Every timestamp form takes a flag: true for whole
// seconds, false for whole milliseconds; a span is rounded to the nearest unit, halves to the even one.
class Time {
 public:
  static constexpr DateTime Time_Offset = DateTime::epoch();
  static constexpr std::int64_t SEC_DAY = 86400;
  static constexpr std::int64_t SEC_H = 3600;
  static constexpr std::int64_t SEC_M = 60;
  static constexpr int TimeUnit = 1000;
  static constexpr double TimeUnitF = 1000.0;

  // The span from 1970-01-01 to the date, read as a calendar value.
  static std::int64_t GetUTCTimeStamp(const DateTime& date, bool seconds = true);
  static std::int64_t GetUTCDayZero(const DateTime& date, bool seconds = true);
  static std::int64_t GetUTCNextDayZero(const DateTime& date, bool seconds = true);
  // The same for the date turned into the device's local time.
  static std::int64_t GetLocalTimeStamp(const DateTime& date, bool seconds = true);
  static std::int64_t GetLocalDayZero(const DateTime& date, bool seconds = true);
  static std::int64_t GetLocalNextDayZero(const DateTime& date, bool seconds = true);
  static DateTime TimeStampToDataTime(std::int64_t seconds);

  static std::string GetLocalHMS(const DateTime& date, const std::string& separator = ":");
  static std::string GetLocalYMD(const DateTime& date, const std::string& separator = "-");
  static std::string GetLocalYMD_HMS(const DateTime& date, const std::string& dateSeparator = "-",
                                     const std::string& timeSeparator = ":");

  // Countdown texts of a number of seconds. A count below zero shows as zero; no part ever
  // reaches its next unit (no "60m", no "24h"). ToDHM shows one second less than it is given.
  static std::string ToDHM(std::int64_t seconds);
  static std::string ToHMS(std::int64_t seconds);

  static int ToMilliseconds(float seconds);
  static float ToSeconds(int milliseconds);
};

}  // namespace game
