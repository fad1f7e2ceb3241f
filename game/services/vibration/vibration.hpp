#pragma once
#include <cstdint>
#include <vector>

#include "game/services/core/service.hpp"

namespace game {

// Vibration pulses, muted by the settings record's vibration switch.
class IVibration {
 public:
  virtual ~IVibration() = default;
  // The platform's default short vibration for handheld devices.
  virtual void Vibrate() = 0;
  virtual void VibratePop() = 0;   // 50 ms
  virtual void VibratePeek() = 0;  // 100 ms
  virtual void VibrateNope() = 0;  // 0, 50, 50, 50 ms, once
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  // Off/on lengths in milliseconds, repeated from the index `repeat` (-1: once).
  virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
  // Whether the device has a vibrator, muted or not.
  virtual bool HasVibrator() = 0;
  virtual void SetMute(bool mute) = 0;
  // Stops a running vibration, muted or not.
  virtual void Cancel() = 0;
};

class IVibrationInternal : public IServiceInternal {};

}  // namespace game
