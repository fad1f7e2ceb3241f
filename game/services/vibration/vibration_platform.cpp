/*
 * Drives the platform vibrator through the calls that suit the system's API level. Init has to run
 * first, as it sets both the pointer that the other calls test and the level on which the timed
 * and pattern calls branch.
 */
#include "game/services/vibration/vibration_platform.hpp"

#include <cctype>

#include "engine/native/device_info.hpp"
#include "engine/native/vibrator.hpp"

namespace game {

int Vibration::apiLevelOf(std::string_view os) {
  const auto at = os.find("API-");
  // Both digit positions must exist: "API-34" has 6 characters and passes, "API-3" has 5 and gives
  // 0.
  if (at == std::string_view::npos || at + 6 > os.size()) return 0;
  const char a = os[at + 4], b = os[at + 5];
  if (!std::isdigit(static_cast<unsigned char>(a)) || !std::isdigit(static_cast<unsigned char>(b))) return 0;
  return (a - '0') * 10 + (b - '0');
}

void Vibration::Init() {
  vibrator_ = &eng::native::platformVibrator();
  apiLevel_ = apiLevelOf(eng::native::platformDeviceInfo().operatingSystem());
}

void Vibration::Vibrate() {
  if (vibrator_) vibrator_->vibrateDefault();
}

void Vibration::Vibrate(std::int64_t milliseconds) {
  if (!vibrator_) return;
  // An undetermined level is 0 and so takes the plain call.
  if (apiLevel_ >= kEffectsApiLevel)
    vibrator_->vibrateOneShot(milliseconds, -1);
  else
    vibrator_->vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  if (!vibrator_) return;
  if (apiLevel_ >= kEffectsApiLevel)
    vibrator_->vibrateWaveform(pattern, repeat);
  else
    vibrator_->vibrate(pattern, repeat);
}

bool Vibration::HasVibrator() const { return vibrator_ && vibrator_->hasVibrator(); }

void Vibration::Cancel() {
  if (vibrator_) vibrator_->cancel();
}

}  // namespace game
