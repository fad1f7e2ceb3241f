/*
 * Puts a mute flag in front of the platform vibrator and offers the result as a service. The fixed
 * pulses go through the same virtual overloads as custom ones, so the mute check applies to them
 * too.
 */
#pragma once
#include "game/services/vibration/vibration.hpp"
#include "game/services/vibration/vibration_platform.hpp"

namespace game {

class VibrationManager final : public IVibration, public IVibrationInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  void Vibrate() override;
  void VibratePop() override { Vibrate(std::int64_t{50}); }
  void VibratePeek() override { Vibrate(std::int64_t{100}); }
  // Two 50 ms pulses with a 50 ms gap, starting at once.
  void VibrateNope() override { Vibrate({0, 50, 50, 50}, -1); }
  void Vibrate(std::int64_t milliseconds) override;
  void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
  bool HasVibrator() override { return platform_.HasVibrator(); }
  // Gates later pulses only; one already running goes on until it ends or is cancelled.
  void SetMute(bool mute) override { allowed_ = !mute; }
  void Cancel() override { platform_.Cancel(); }

  bool allowed() const { return allowed_; }

 private:
  Vibration platform_;
  bool allowed_ = true;
};

class VibrationProvider final : public ServiceProvider<IVibration, IVibrationInternal, VibrationManager> {
 public:
  std::string serviceName() const override { return "Korvex.VibrationManager"; }
};

}  // namespace game
