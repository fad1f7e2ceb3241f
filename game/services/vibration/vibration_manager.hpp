#pragma once
#include "game/services/vibration/vibration.hpp"

namespace eng::native {
class Vibrator;
}

namespace game {

class VibrationManager final : public IVibration, public IVibrationInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;
  void Vibrate(std::int64_t milliseconds) override;
  void SetEnable(bool enable) override { enabled_ = enable; }
  bool IsEnable() const override { return enabled_; }

 private:
  eng::native::Vibrator* vibrator_ = nullptr;
  bool enabled_ = true;
};

class VibrationProvider final : public ServiceProvider<IVibration, IVibrationInternal, VibrationManager> {
 public:
  std::string serviceName() const override { return "Korvex.VibrationManager"; }
};

}  // namespace game
