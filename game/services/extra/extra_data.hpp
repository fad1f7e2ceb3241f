#pragma once
#include <cstdint>

#include "game/services/core/service.hpp"

namespace game {

// The settings and activity record's service.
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
  virtual void SetSound(bool on) = 0;
  virtual void SetMusic(bool on) = 0;
  virtual void SetVibration(bool on) = 0;
  virtual void SwitchSound() { SetSound(!CanSound()); }
  virtual void SwitchMusic() { SetMusic(!CanMusic()); }
  virtual void SwitchVibration() { SetVibration(!CanVibration()); }
};

class IExtraDataInternal : public IServiceInternal {};

}  // namespace game
