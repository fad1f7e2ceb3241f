#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/audio/audio_source_pool.hpp"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng
namespace fw {
class AssetLoader;
}

namespace game {

// A music track: its volume, path and the one source it plays on (a source without a clip while
// the music switch is off).
struct MusicInfo {
  float Volume = 1.0f;
  std::string FullPath;
  eng::Handle<eng::AudioSource> AudioSource;
};

// The audio service over the engine's audio sources. Clips are loaded through the asset loader
// from the assets folder and kept by path (a path that failed to load is not tried again).
// One-shots, fades and preloads wait in game time and end when the service is disposed.
class AudioManager final : public IAudio, public IAudioInternal {
 public:
  static constexpr const char* kDefaultBasePath = "Assets/Asset/Audios/";

  AudioManager() = default;
  ~AudioManager() override;

  eng::Task<fw::MaybeError> Start() override;
  // Disposes the service.
  void Quit() override;

  eng::Task<void> PreLoad(const std::vector<std::string>& fullPaths) override;
  eng::Task<void> PreLoad(const std::string& basePath, const std::vector<std::string>& names) override;
  void SetLoadBasePath(const std::string& basePath) override { basePath_ = basePath; }
  void SimplePlaySound(const std::string& name, int delayMs, const std::string& kind) override;
  void PlaySound(const std::string& fullPath, int delayMs) override;
  void StopSound(const std::string& fullPath) override;
  void StopAllSound() override;
  eng::Task<void> SetMusicVolume(const std::string& fullPath, float volume, float duration) override;
  void SimplePlayMusic(const std::string& name, float volume, const std::string& kind) override;
  void PlayMusic(const std::string& fullPath, float volume) override;
  void PauseMusic() override;
  bool TryUnpauseMusic() override;
  void SimpleOverlyingMusic(const std::string& name, float mainVolume, float overlayVolume, float duration) override;
  void OverlyingMusic(const std::string& fullPath, float mainVolume, float overlayVolume, float duration) override;
  void SimpleStopOverlyingMusic(const std::string& name, float mainVolume, float duration) override;
  void StopOverlyingMusic(const std::string& fullPath, float mainVolume, float duration) override;

  // True stops every playing one-shot; false plays every recorded one again.
  void SetSoundMute(bool mute);

  // Releases the clips, gives the recorded one-shots back, ends every wait, forgets the music
  // tracks and destroys the sources. PreLoad brings the service back.
  void Dispose();

  bool disposed() const { return disposed_; }
  const std::string& basePath() const { return basePath_; }
  const std::string& currentMusic() const { return currentMusic_; }
  const std::map<std::string, MusicInfo>& musicTracks() const { return music_; }
  // The source recorded for a playing one-shot of the path, or null.
  eng::AudioSource* playingSound(const std::string& fullPath) const;
  bool hasClipEntry(const std::string& fullPath) const { return clips_.count(fullPath) != 0; }
  const AudioSourcePool& pool() const { return pool_; }

 private:
  eng::Task<void> playSound(std::string fullPath, int delayMs, eng::CancellationToken token);
  eng::Task<void> fadeMusic(std::string fullPath, float volume, float duration, eng::CancellationToken token);
  eng::Task<void> preload(std::vector<std::string> fullPaths, eng::CancellationToken token);

  bool soundOn() const;
  bool musicOn() const;
  fw::AssetLoader* loader();
  std::shared_ptr<eng::AudioClip> loadClip(const std::string& fullPath);
  std::shared_ptr<eng::AudioClip> getClip(const std::string& fullPath);
  // A rented source with the path's clip, or null when there is no clip.
  eng::AudioSource* getSource(const std::string& fullPath);
  // Records a track under the path. Whatever source the path had is stopped and given back
  // first; the track then plays on `source`, or on a newly rented one when none is given.
  MusicInfo& recordTrack(const std::string& fullPath, float volume, eng::AudioSource* source);
  void forgetTrack(const std::string& fullPath);

  bool disposed_ = false;
  std::map<std::string, std::shared_ptr<eng::AudioClip>> clips_;
  std::map<std::string, eng::Handle<eng::AudioSource>> sounds_;
  std::map<std::string, MusicInfo> music_;
  std::string basePath_ = kDefaultBasePath;
  std::string currentMusic_;
  AudioSourcePool pool_;
  fw::AssetLoader* assets_ = nullptr;
  eng::CancellationSource life_;
};

class AudioProvider final : public ServiceProvider<IAudio, IAudioInternal, AudioManager> {
 public:
  std::string serviceName() const override { return "Korvex.AudioManager"; }
};

}  // namespace game
