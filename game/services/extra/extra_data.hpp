#pragma once
#include <cstdint>

#include "game/services/core/service.hpp"

namespace game {

// The player's sound, music and vibration switches and a small activity record: first run, first
// and latest dated start, active days and online seconds of the current day.
class IExtraData {
 public:
  virtual ~IExtraData() = default;
  virtual bool CanSound() const = 0;
  virtual bool CanMusic() const = 0;
  virtual bool CanVibration() const = 0;
  virtual bool FirstPlay() const = 0;
  virtual std::int64_t FirstTimeStamp() const = 0;
  virtual std::int64_t LastTimeStamp() const = 0;
  virtual int ActiveDay() const = 0;
  virtual int OnlineTime() const = 0;
  // Each change is saved at once.
  virtual void SetSound(bool on) = 0;
  virtual void SetMusic(bool on) = 0;
  // Also mutes the vibration service when off.
  virtual void SetVibration(bool on) = 0;
  virtual void SwitchSound() { SetSound(!CanSound()); }
  virtual void SwitchMusic() { SetMusic(!CanMusic()); }
  virtual void SwitchVibration() { SetVibration(!CanVibration()); }
};

class IExtraDataInternal : public IServiceInternal {};

}  // namespace game
