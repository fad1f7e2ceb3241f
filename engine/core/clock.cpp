/*
 * Reads time from the C++ clocks and the zone offset from the C library.
 */
#include "engine/core/clock.hpp"

#include <chrono>
#include <ctime>

namespace eng {

double SystemClock::monotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::unixMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::utcOffsetSeconds(std::int64_t unixSeconds) const {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // The offset belongs to the given instant, so daylight saving counts: Berlin gives 3600 in
  // January and 7200 in July.
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace eng
