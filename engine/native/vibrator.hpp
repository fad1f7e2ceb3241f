#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng::native {

// The phone's vibrator, with the two ways the phone offers to drive it: the plain calls of its
// older system versions and the effect calls of the newer ones. Which one to use is the caller's
// choice (it knows the system version); an implementation only carries the call out.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool hasVibrator() const = 0;
  // The platform's own short vibration for handheld devices.
  virtual void vibrateDefault() = 0;
  // Plain calls: one vibration of `milliseconds`; a pattern of off/on lengths repeated from the
  // index `repeat` (-1: played once).
  virtual void vibrate(std::int64_t milliseconds) = 0;
  virtual void vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
  // Effect calls: a one-shot effect (amplitude -1: the device's default) and a waveform effect.
  virtual void vibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
  virtual void vibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) = 0;
  virtual void cancel() = 0;
};

// The desktop has no vibrator: this one keeps every call so that tests and the log can tell what
// the phone would have done.
class RecordingVibrator final : public Vibrator {
 public:
  enum class Kind { Default, Plain, PlainPattern, OneShot, Waveform, Cancel };
  struct Call {
    Kind kind = Kind::Plain;
    std::int64_t milliseconds = 0;       // Plain, OneShot
    std::vector<std::int64_t> pattern;   // PlainPattern, Waveform
    int repeat = -1;                     // PlainPattern, Waveform
    int amplitude = -1;                  // OneShot
    bool operator==(const Call&) const = default;
  };

  explicit RecordingVibrator(bool present = true) : present_(present) {}

  bool hasVibrator() const override { return present_; }
  void vibrateDefault() override { calls.push_back({.kind = Kind::Default}); }
  void vibrate(std::int64_t milliseconds) override { calls.push_back({.kind = Kind::Plain, .milliseconds = milliseconds}); }
  void vibrate(const std::vector<std::int64_t>& pattern, int repeat) override {
    calls.push_back({.kind = Kind::PlainPattern, .pattern = pattern, .repeat = repeat});
  }
  void vibrateOneShot(std::int64_t milliseconds, int amplitude) override {
    calls.push_back({.kind = Kind::OneShot, .milliseconds = milliseconds, .amplitude = amplitude});
  }
  void vibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) override {
    calls.push_back({.kind = Kind::Waveform, .pattern = pattern, .repeat = repeat});
  }
  void cancel() override { calls.push_back({.kind = Kind::Cancel}); }

  std::vector<Call> calls;

 private:
  bool present_;
};

// The vibrator of this platform; tests may replace it before the service starts (a null pointer
// puts a new recording one back).
Vibrator& platformVibrator();
void setPlatformVibrator(std::shared_ptr<Vibrator> v);

}  // namespace eng::native
