#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng::native {

// The phone's vibrator. The desktop has none: its implementation records the requests.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool available() const = 0;
  virtual void vibrate(std::int64_t milliseconds) = 0;
  virtual void cancel() = 0;
};

class RecordingVibrator final : public Vibrator {
 public:
  bool available() const override { return true; }
  void vibrate(std::int64_t ms) override { pulses.push_back(ms); }
  void cancel() override { ++cancels; }
  std::vector<std::int64_t> pulses;
  int cancels = 0;
};

// The vibrator of this platform; tests may replace it before the service starts.
Vibrator& platformVibrator();
void setPlatformVibrator(std::shared_ptr<Vibrator> v);

}  // namespace eng::native
