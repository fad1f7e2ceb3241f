#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "game/services/audio/audio.hpp"

namespace eng {
class GameObject;
}
namespace fw {
class AssetLoader;
}

namespace game {

class AudioManager final : public IAudio, public IAudioInternal {
 public:
  AudioManager() = default;
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  void SimplePlaySound(const std::string& name, int delayMs, const std::string& kind) override;
  void PlaySound(const std::string& fullPath, int delayMs) override;
  void StopSound(const std::string& fullPath) override;
  void StopAllSound() override;
  void SimplePlayMusic(const std::string& name, float volume, const std::string& kind) override;
  void PlayMusic(const std::string& fullPath, float volume) override;
  void PauseMusic() override;
  bool TryUnpauseMusic() override;
  void SimpleOverlyingMusic(const std::string& name, float mainVolume, float overlayVolume, float duration) override;
  void SimpleStopOverlyingMusic(const std::string& name, float mainVolume, float duration) override;

  const std::string& currentMusic() const { return currentMusic_; }

 private:
  eng::Handle<eng::GameObject> sourcesRoot_;
  eng::Handle<eng::GameObject> sourceTemplate_;
  fw::AssetLoader* assets_ = nullptr;
  std::string basePath_ = "Assets/Asset/Audios/";
  std::string currentMusic_;
  bool disposed_ = false;
};

class AudioProvider final : public ServiceProvider<IAudio, IAudioInternal, AudioManager> {
 public:
  std::string serviceName() const override { return "Korvex.AudioManager"; }
};

}  // namespace game
