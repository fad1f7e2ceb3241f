#pragma once
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "game/services/core/service.hpp"

namespace game {

// One-shot sounds and looping music tracks, addressed by their full asset path; the Simple forms
// build the path from the base path, a name and a file kind ("mp3", "ogg"). Sounds play only
// while the settings record's sound switch is on; music operations keep their records while the
// music switch is off but play nothing.
class IAudio {
 public:
  virtual ~IAudio() = default;
  virtual eng::Task<void> PreLoad(const std::vector<std::string>& fullPaths) = 0;
  // Makes `basePath` the base path, then preloads base path + name for each name.
  virtual eng::Task<void> PreLoad(const std::string& basePath, const std::vector<std::string>& names) = 0;
  virtual void SetLoadBasePath(const std::string& basePath) = 0;
  virtual void SimplePlaySound(const std::string& name, int delayMs, const std::string& kind) = 0;
  // Runs on by itself: waits the delay (ms of game time), plays, and gives the source back when
  // the clip has played.
  virtual void PlaySound(const std::string& fullPath, int delayMs) = 0;
  virtual void StopSound(const std::string& fullPath) = 0;
  virtual void StopAllSound() = 0;
  // Moves the track's volume linearly over `duration` seconds of game time (at once for 0).
  virtual eng::Task<void> SetMusicVolume(const std::string& fullPath, float volume, float duration) = 0;
  virtual void SimplePlayMusic(const std::string& name, float volume, const std::string& kind) = 0;
  virtual void PlayMusic(const std::string& fullPath, float volume) = 0;
  virtual void PauseMusic() = 0;
  // True when there was a track to go on with.
  virtual bool TryUnpauseMusic() = 0;
  // A second looping track over the current music, whose volume moves to `mainVolume`. The Simple
  // forms take the name with its extension ("open.mp3").
  virtual void SimpleOverlyingMusic(const std::string& name, float mainVolume, float overlayVolume, float duration) = 0;
  virtual void OverlyingMusic(const std::string& fullPath, float mainVolume, float overlayVolume, float duration) = 0;
  virtual void SimpleStopOverlyingMusic(const std::string& name, float mainVolume, float duration) = 0;
  virtual void StopOverlyingMusic(const std::string& fullPath, float mainVolume, float duration) = 0;
};

class IAudioInternal : public IServiceInternal {};

}  // namespace game
