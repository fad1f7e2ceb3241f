#include "game/services/vibration/vibration_manager.hpp"

#include "engine/native/vibrator.hpp"

namespace game {

eng::Task<fw::MaybeError> VibrationManager::Start() {
  vibrator_ = &eng::native::platformVibrator();
  return startedOk();
}

void VibrationManager::Quit() {
  if (vibrator_) vibrator_->cancel();
}

void VibrationManager::Vibrate(std::int64_t milliseconds) {
  if (enabled_ && vibrator_ && milliseconds > 0) vibrator_->vibrate(milliseconds);
}

}  // namespace game
