/*
 * Forwards each pulse request to the platform vibrator only while unmuted; Start connects that
 * vibrator first, and Quit cancels a running vibration whether muted or not.
 */
#include "game/services/vibration/vibration_manager.hpp"

namespace game {

eng::Task<fw::MaybeError> VibrationManager::Start() {
  platform_.Init();
  return startedOk();
}

void VibrationManager::Quit() { platform_.Cancel(); }

void VibrationManager::Vibrate() {
  if (allowed_) platform_.Vibrate();
}

void VibrationManager::Vibrate(std::int64_t milliseconds) {
  if (allowed_) platform_.Vibrate(milliseconds);
}

void VibrationManager::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  if (allowed_) platform_.Vibrate(pattern, repeat);
}

}  // namespace game
