#pragma once
#include <cstdint>

namespace eng {

// Where the engine reads time from. The desktop uses the system clocks; tests install a
// VirtualClock and advance it by hand, so nothing depends on how fast the machine is.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Monotonic seconds since an arbitrary origin; drives the frame's delta time.
  virtual double monotonicSeconds() const = 0;
  // Wall-clock time: milliseconds since the Unix epoch (UTC), as the device reports it.
  virtual std::int64_t unixMilliseconds() const = 0;
  // Offset of the local time zone from UTC at the given Unix second, in seconds.
  virtual std::int64_t utcOffsetSeconds(std::int64_t unixSeconds) const = 0;
};

class SystemClock final : public ClockSource {
 public:
  double monotonicSeconds() const override;
  std::int64_t unixMilliseconds() const override;
  std::int64_t utcOffsetSeconds(std::int64_t unixSeconds) const override;
};

class VirtualClock final : public ClockSource {
 public:
  explicit VirtualClock(std::int64_t startUnixMs = 1767225600000 /* 2026-01-01T00:00:00Z */,
                        std::int64_t utcOffset = 0)
      : unixMs_(startUnixMs), offset_(utcOffset) {}
  double monotonicSeconds() const override { return seconds_; }
  std::int64_t unixMilliseconds() const override { return unixMs_ + static_cast<std::int64_t>(seconds_ * 1000.0); }
  std::int64_t utcOffsetSeconds(std::int64_t) const override { return offset_; }

  void advance(double seconds) { seconds_ += seconds; }
  void setUnixMilliseconds(std::int64_t ms) { unixMs_ = ms - static_cast<std::int64_t>(seconds_ * 1000.0); }
  void setUtcOffset(std::int64_t seconds) { offset_ = seconds; }

 private:
  double seconds_ = 0;
  std::int64_t unixMs_;
  std::int64_t offset_;
};

}  // namespace eng
