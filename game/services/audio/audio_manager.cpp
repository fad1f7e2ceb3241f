#include "game/services/audio/audio_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"

namespace game {

eng::Task<fw::MaybeError> AudioManager::Start() {
  try {
    auto& engine = eng::Engine::get();
    auto* root = engine.createObject("[AudioSources]");
    engine.dontDestroyOnLoad(root);
    sourcesRoot_ = root;
    sourceTemplate_ = engine.createObject("AudioSource", &root->transform());
    assets_ = &fw::Core::main()->container().resolve<fw::AssetLoader>();
  } catch (const std::exception& e) {
    eng::Log::error("AudioManager start: {}", e.what());
    throw ServiceStartError(startError("AudioManager"));
  }
  return startedOk();
}

void AudioManager::Quit() {
  // A service that never started has nothing to dispose.
  if (disposed_) return;
  disposed_ = true;
  if (auto* root = sourcesRoot_.get()) eng::Engine::get().destroy(root);
  sourcesRoot_ = nullptr;
  sourceTemplate_ = nullptr;
  assets_ = nullptr;
}

void AudioManager::SimplePlaySound(const std::string& name, int delayMs, const std::string& kind) {
  PlaySound(basePath_ + name + "." + kind, delayMs);
}
void AudioManager::PlaySound(const std::string&, int) {}
void AudioManager::StopSound(const std::string&) {}
void AudioManager::StopAllSound() {}
void AudioManager::SimplePlayMusic(const std::string& name, float volume, const std::string& kind) {
  PlayMusic(basePath_ + name + "." + kind, volume);
}
void AudioManager::PlayMusic(const std::string& fullPath, float) { currentMusic_ = fullPath; }
void AudioManager::PauseMusic() {}
bool AudioManager::TryUnpauseMusic() { return false; }
void AudioManager::SimpleOverlyingMusic(const std::string&, float, float, float) {}
void AudioManager::SimpleStopOverlyingMusic(const std::string&, float, float) {}

}  // namespace game
