/*
 * Keeps one server clock record per run and turns clock readings into day boundaries, dates and
 * countdown texts. LodingServerTime lets a run have one request at a time; its coroutine polls for
 * the HTTP answer, has readAnswer check it, then stores the stamp and announces it through
 * KorvexEx, or falls back to the device clock. The record, the loading flag, the counters and the
 * time-outs sit in one shared ClockState, which reset replaces. The conversions and texts further
 * down keep no state of their own.
 */
#include "game/shell/time/time_util.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/http_client.hpp"
#include "game/services/settings/settings.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/time/json_time.hpp"

namespace game {
namespace {

struct ClockState {
  std::shared_ptr<game::ServerTimeData> data;
  bool loading = false;
  int calls = 0;
  int sent = 0;
  std::chrono::milliseconds connectTimeout = TimeUtil::kConnectTimeout;
  std::chrono::milliseconds timeout = TimeUtil::kRequestTimeout;
};

// Returned by reference so that reset can swap the pointer itself; a caller that must outlast a
// reset copies it.
std::shared_ptr<ClockState>& state() {
  static std::shared_ptr<ClockState> s = std::make_shared<ClockState>();
  return s;
}

// Seconds are rounded here, whereas readAnswer truncates the server's milliseconds.
std::int64_t toUnit(std::int64_t ms, bool tenBits) { return tenBits ? roundHalfEven(ms, DateTime::kMsPerSecond) : ms; }

// Taken at Unix second 0, not at the time being converted, so a daylight saving change during the
// year does not move the lottery's day boundaries.
std::int64_t offsetAtEpoch() { return deviceClock().utcOffsetSeconds(0); }

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

// The request of one run; the state is held so that a request of an earlier run writes nothing new.
eng::Task<std::shared_ptr<game::ServerTimeData>> request(std::shared_ptr<ClockState> st,
                                                         std::shared_ptr<game::ServerTimeData> data) {
  std::string failure;
  bool ending = false;
  try {
    auto* engine = eng::Engine::current();
    const std::string base = Settings::string("timeServerBaseUrl", "");
    if (!engine) {
      failure = "no engine is running";
    } else if (base.empty()) {
      failure = "the setting timeServerBaseUrl is not set";
    } else {
      // Shared with the callback, so an answer that arrives after this coroutine has gone still
      // has somewhere to be written.
      auto answer = std::make_shared<std::optional<eng::HttpResponse>>();
      ++st->sent;
      eng::HttpClient::of(*engine).send(
          eng::HttpRequest{.url = base + "/timestamp",
                           .connectTimeout = st->connectTimeout,
                           .timeout = st->timeout},
          [answer](const eng::HttpResponse& r) { *answer = r; });
      while (!*answer) co_await eng::delay(TimeUtil::kPollSeconds, eng::TimeBase::Real);
      const eng::HttpResponse& r = **answer;
      // Joins the path of a cancelled delay, which stores neither a stamp nor a failure.
      if (r.cancelled()) throw eng::OperationCanceled();
      std::optional<std::int64_t> stamp;
      if (!r.completed())
        failure = std::string(eng::toString(r.error)) + ": " + r.errorText;
      else if (!r.succeeded())
        failure = fmt::format("HTTP status {}", r.status);
      else if (!(stamp = TimeUtil::readAnswer(r.body)))
        failure = "the answer holds no plausible timestamp";
      if (stamp) {
        // Stored before the event goes out, so that listeners find the server time already in the
        // record.
        data->SetInfo(true, *stamp);
        KorvexEx::Call(EventServerCallBack{data});
      }
    }
  } catch (const eng::OperationCanceled&) {
    ending = true;  // the run is ending: nothing is stored
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // A late failure never takes back a server time that is already known.
  if (!ending && !failure.empty() && !data->succeeded()) {
    eng::Log::warning("server time: {}; the device clock stands in", failure);
    // Stamps the record with the present device time but leaves it unsuccessful, so a later call
    // may send again.
    data->SetInfo(false, TimeUtil::GetUtcTimeStamp(true));
  }
  // Reached after success, failure and cancellation alike; if it stayed set, later calls in this
  // run would get null and send nothing.
  st->loading = false;
  co_return data;
}

}  // namespace

// The method hides the type of the same name inside the class, hence the game:: before the type.
std::shared_ptr<game::ServerTimeData> TimeUtil::ServerTimeData() {
  auto& st = *state();
  if (!st.data) st.data = std::make_shared<game::ServerTimeData>();
  return st.data;
}

// Each call is counted, even one that sends nothing: two calls while the first request is waiting
// make requestCount 2 and sentCount 1, and the second completes with null.
eng::Task<std::shared_ptr<game::ServerTimeData>> TimeUtil::LodingServerTime() {
  auto st = state();
  ++st->calls;
  if (st->loading) return eng::Task<std::shared_ptr<game::ServerTimeData>>::fromResult(nullptr);
  st->loading = true;
  auto data = ServerTimeData();
  if (data->succeeded()) {
    st->loading = false;
    return eng::Task<std::shared_ptr<game::ServerTimeData>>::fromResult(data);
  }
  return request(st, data);
}

int TimeUtil::requestCount() { return state()->calls; }
int TimeUtil::sentCount() { return state()->sent; }
// Replaces the state instead of clearing it: a request still running holds the old state and
// record, so it cannot touch the new run's flag or clock.
void TimeUtil::reset() { state() = std::make_shared<ClockState>(); }

// Read when a request is sent, so one already sent keeps its old limits; reset brings back the
// defaults.
void TimeUtil::setRequestTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  state()->connectTimeout = connect;
  state()->timeout = total;
}

std::optional<std::int64_t> TimeUtil::readAnswer(const std::string& body) {
  const auto answer = JsonTime::Read(body);
  if (!answer) return std::nullopt;
  const std::int64_t ms = answer->timestamp;
  // Both bounds are accepted. A stamp sent in seconds by mistake, such as 1700000000, falls below
  // the lower one and is refused.
  if (ms < kEarliestPlausibleMs || ms > kLatestPlausibleMs) return std::nullopt;
  return ms / 1000;
}

// ------------------------------------------------------------------ the device's clock

std::int64_t TimeUtil::GetUtcTimeStamp(bool tenBits) { return toUnit(deviceClock().unixMilliseconds(), tenBits); }

std::int64_t TimeUtil::GetLocalTimeStamp(bool tenBits) {
  return toUnit(DateTime::localNow(deviceClock()).msSinceEpoch(), tenBits);
}

std::int64_t TimeUtil::GetLocalDayZero(bool tenBits) {
  return toUnit(DateTime::localNow(deviceClock()).date().msSinceEpoch(), tenBits);
}

std::int64_t TimeUtil::GetLocalNextDayZero(bool tenBits) {
  return toUnit(DateTime::localNow(deviceClock()).date().addDays(1).msSinceEpoch(), tenBits);
}

std::int64_t TimeUtil::GetUtcDayZero(bool tenBits) { return GetUtcDayZero(DateTime::utcNow(deviceClock()), tenBits); }

// Cuts the date as it is given; no conversion to UTC happens here.
std::int64_t TimeUtil::GetUtcDayZero(const DateTime& date, bool tenBits) {
  return toUnit(date.date().msSinceEpoch(), tenBits);
}

std::int64_t TimeUtil::GetUtcNextDayZero(bool tenBits) {
  return toUnit(DateTime::utcNow(deviceClock()).date().addDays(1).msSinceEpoch(), tenBits);
}

std::int64_t TimeUtil::DateToTimeStamp(const DateTime& date, bool tenBits) {
  return toUnit(date.msSinceEpoch(), tenBits);
}

DateTime TimeUtil::GetStartTimeStamp() {
  return DateTime(0, DateTimeKind::Utc).toLocalTime(deviceClock());
}

// ------------------------------------------------------------------ local seconds

std::int64_t TimeUtil::TimeStampToLocalTimeStamp(std::int64_t unixSeconds) { return unixSeconds + offsetAtEpoch(); }

std::int64_t TimeUtil::TimeStampToLocalZeroTimeStamp(std::int64_t unixSeconds) {
  // The result stays in local seconds: with an offset of 3600, 90000 becomes 93600, day 1, and so
  // 86400. Rounding down keeps times before 1970 on their own day, so a local -1 gives -86400, not
  // 0.
  return floorDiv(unixSeconds + offsetAtEpoch(), SEC_DAY) * SEC_DAY;
}

std::int64_t TimeUtil::TimeStampToDays(std::int64_t unixSeconds) {
  return floorDiv(unixSeconds + offsetAtEpoch(), SEC_DAY) + DateTime::kDaysBeforeEpoch;
}

// The flag picks both the unit of the time and the layout of the text.
std::string TimeUtil::TicksToDateTime(std::int64_t time, bool tenBits) {
  const DateTime d = tenBits ? DateTime::epoch().addSeconds(time) : DateTime::epoch().addMilliseconds(time);
  const CivilDate c = d.civil();
  const std::string month = kMonthNames[static_cast<std::size_t>(c.month - 1)];
  if (tenBits) return fmt::format("{}.{:02},{:03}", month.substr(0, 3), c.day, c.year);
  return fmt::format("{}-{:02}-{:04}", month, c.day, c.year);
}

// ------------------------------------------------------------------ countdown texts

std::string TimeUtil::FormatSecToMaohao(std::int64_t seconds) {
  const std::int64_t s = std::max<std::int64_t>(0, seconds);
  if (s < SEC_H) return fmt::format("{:02}:{:02}", s / SEC_M, s % SEC_M);
  // Hours run on past a day: 90061 gives "25:01:01".
  return fmt::format("{:02}:{:02}:{:02}", s / SEC_H, s % SEC_H / SEC_M, s % SEC_M);
}

std::string TimeUtil::FormatSecToH(std::int64_t seconds) {
  const std::int64_t s = std::max<std::int64_t>(0, seconds);
  if (s < SEC_H) return fmt::format("{}m {}s", s / SEC_M, s % SEC_M);
  const std::int64_t h = s / SEC_H;
  const std::int64_t r = s % SEC_H;
  // Seconds left over just after a full hour are dropped: 3630 gives "1h", while 3660 gives "1h 1m
  // 0s".
  if (r < SEC_M) return fmt::format("{}h", h);
  return fmt::format("{}h {}m {}s", h, r / SEC_M, r % SEC_M);
}

std::string TimeUtil::FormatSec(std::int64_t seconds) {
  // Because of the second taken off, 86400 still shows "23h 59m 59s" and 86401 is the first to
  // show "1d".
  const std::int64_t s = std::max<std::int64_t>(0, seconds - 1);
  if (s >= SEC_DAY) {
    // True only in the first minute of a day, when hours and minutes are both zero; otherwise all
    // three parts show, as 90061 gives "1d 1h 1m".
    if (s % SEC_H < SEC_M && s % SEC_DAY < SEC_H) return fmt::format("{}d", s / SEC_DAY);
    return fmt::format("{}d {}h {}m", s / SEC_DAY, s % SEC_DAY / SEC_H, s % SEC_H / SEC_M);
  }
  return FormatSecToH(s);
}

}  // namespace game
