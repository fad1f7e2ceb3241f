#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "game/services/time/date_time.hpp"
#include "game/shell/time/server_time_data.hpp"

namespace game {

// The server clock and the time conversions and countdown texts of the screens. The server time
// comes once per run from GET <setting "timeServerBaseUrl">/timestamp, whose answer is a JSON
// object with "timestamp" in Unix milliseconds; it counts only with a 2xx status and a timestamp
// between 2000 and 2100. Every unit argument `tenBits` means whole seconds when true and whole
// milliseconds when false.
class TimeUtil {
 public:
  static constexpr std::int64_t SEC_DAY = 86400;
  static constexpr std::int64_t SEC_H = 3600;
  static constexpr std::int64_t SEC_M = 60;
  static constexpr std::chrono::milliseconds kConnectTimeout{5000};
  static constexpr std::chrono::milliseconds kRequestTimeout{10000};
  static constexpr double kPollSeconds = 0.5;  // how often a running request is looked at
  static constexpr std::int64_t kEarliestPlausibleMs = 946684800000;  // 2000-01-01
  static constexpr std::int64_t kLatestPlausibleMs = 4102444800000;   // 2100-01-01

  // The run's one record, made at the first use.
  static std::shared_ptr<game::ServerTimeData> ServerTimeData();
  // Asks the endpoint. Completes with the record, or with null when a request was running
  // already; after a success it sends nothing and completes with the record at once. Never fails.
  static eng::Task<std::shared_ptr<game::ServerTimeData>> LodingServerTime();
  // Calls of LodingServerTime and requests actually sent, in this run.
  static int requestCount();
  static int sentCount();
  // A new run: a new record, nothing loading, the usual time-outs. The program calls it as it starts.
  static void reset();
  // Shorter time-outs, for tests that let a request run out of time.
  static void setRequestTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

  // --- the device's clock
  static std::int64_t GetUtcTimeStamp(bool tenBits = true);
  static std::int64_t GetLocalTimeStamp(bool tenBits = true);
  static std::int64_t GetTimeStamp(bool tenBits = true) { return GetLocalTimeStamp(tenBits); }
  static std::int64_t GetLocalDayZero(bool tenBits = true);
  static std::int64_t GetLocalNextDayZero(bool tenBits = true);
  static std::int64_t GetUtcDayZero(bool tenBits = true);
  static std::int64_t GetUtcDayZero(const DateTime& date, bool tenBits = true);
  static std::int64_t GetUtcNextDayZero(bool tenBits = true);
  static std::int64_t DateToTimeStamp(const DateTime& date, bool tenBits = true);
  // The epoch in the device's local time.
  static DateTime GetStartTimeStamp();

  // --- the lottery's local seconds: Unix seconds moved by the device's offset at the epoch
  static std::int64_t TimeStampToLocalTimeStamp(std::int64_t unixSeconds);
  static std::int64_t TimeStampToLocalZeroTimeStamp(std::int64_t unixSeconds);
  // Days from 0001-01-01 to the local date of the time.
  static std::int64_t TimeStampToDays(std::int64_t unixSeconds);
  // "Dec.05,2026" (seconds), "December-05-2026" (milliseconds); no time-zone conversion.
  static std::string TicksToDateTime(std::int64_t time, bool tenBits = true);

  // --- countdown texts; a count below zero shows as zero and no part reaches its next unit
  static std::string FormatSecToMaohao(std::int64_t seconds);
  static std::string FormatSecToH(std::int64_t seconds);
  // Shows one second less than it is given.
  static std::string FormatSec(std::int64_t seconds);
  static double SToHour(std::int64_t msTime) { return static_cast<double>(msTime) / 3600.0; }

  // Reads an answer's body: the stamp in whole seconds, or none when it is not a plausible one.
  static std::optional<std::int64_t> readAnswer(const std::string& body);
};

}  // namespace game
