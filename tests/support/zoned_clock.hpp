#pragma once
// A virtual clock in a real time zone: time moves only when the test advances it, and the local
// offsets come from the C library under a TZ the test pins (POSIX rules, so no zone database is
// needed). ScopedTimeZone sets TZ and puts the old value back.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/clock.hpp"

namespace test_support {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

class ZonedVirtualClock final : public eng::ClockSource {
 public:
  explicit ZonedVirtualClock(std::int64_t startUnixMs) : unixMs_(startUnixMs) {}
  double monotonicSeconds() const override { return seconds_; }
  std::int64_t unixMilliseconds() const override { return unixMs_ + static_cast<std::int64_t>(seconds_ * 1000.0); }
  std::int64_t utcOffsetSeconds(std::int64_t unixSeconds) const override {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
  }
  void advance(double seconds) { seconds_ += seconds; }
  // The device's wall clock jumps; the monotonic time does not.
  void setUnixMilliseconds(std::int64_t ms) { unixMs_ = ms - static_cast<std::int64_t>(seconds_ * 1000.0); }

 private:
  double seconds_ = 0;
  std::int64_t unixMs_;
};

}  // namespace test_support
