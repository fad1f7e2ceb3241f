#pragma once
#include <cstdint>

#include "game/services/core/service.hpp"

namespace game {

class IVibration {
 public:
  virtual ~IVibration() = default;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  virtual void SetEnable(bool enable) = 0;
  virtual bool IsEnable() const = 0;
};

class IVibrationInternal : public IServiceInternal {};

}  // namespace game
