#pragma once
#include <string>

#include "game/services/core/service.hpp"

namespace game {

class IAudio {
 public:
  virtual ~IAudio() = default;
  virtual void SimplePlaySound(const std::string& name, int delayMs, const std::string& kind) = 0;
  virtual void PlaySound(const std::string& fullPath, int delayMs) = 0;
  virtual void StopSound(const std::string& fullPath) = 0;
  virtual void StopAllSound() = 0;
  virtual void SimplePlayMusic(const std::string& name, float volume, const std::string& kind) = 0;
  virtual void PlayMusic(const std::string& fullPath, float volume) = 0;
  virtual void PauseMusic() = 0;
  virtual bool TryUnpauseMusic() = 0;
  virtual void SimpleOverlyingMusic(const std::string& name, float mainVolume, float overlayVolume, float duration) = 0;
  virtual void SimpleStopOverlyingMusic(const std::string& name, float mainVolume, float duration) = 0;
};

class IAudioInternal : public IServiceInternal {};

}  // namespace game
