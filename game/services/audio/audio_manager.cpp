/*
 * Plays one-shot sounds and looping music on sources rented from a pool, with clips cached by
 * path. Start sets up the pool and the asset loader; Dispose ends the waits, returns the recorded
 * sources and makes further play calls do nothing until a PreLoad clears that flag. A one-shot is
 * a coroutine that rents a source, waits out the clip and gives the source back, whereas a music
 * track keeps its source in music_ until it is replaced, stopped or disposed of. All the waits
 * share the token of life_, so one cancel ends them together.
 */
#include "game/services/audio/audio_manager.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/services/extra/extra_data.hpp"
#include "game/services/time/time.hpp"

namespace game {
namespace {

// The switches are read from the settings record at every check; without one, both are on.
IExtraData* extraData() {
  // A lookup that throws counts as having no record, so a play call goes on with the switches
  // taken as on.
  auto* core = fw::Core::main();
  if (!core) return nullptr;
  try {
    return core->container().tryResolve<IExtraData>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// Waiting coroutines still use this object's members, so their waits are cancelled before it goes.
AudioManager::~AudioManager() { life_.cancel(); }

// A failed start comes back as a failed task rather than a direct throw: the cause is logged here
// and the task carries a ServiceStartError instead.
eng::Task<fw::MaybeError> AudioManager::Start() {
  try {
    auto* engine = eng::Engine::current();
    auto* core = fw::Core::main();
    if (!engine || !core) throw std::runtime_error("no engine or core is running");
    pool_.create(*engine);
    assets_ = &core->container().resolve<fw::AssetLoader>();
  } catch (const std::exception& e) {
    eng::Log::error("AudioManager start: {}", e.what());
    return eng::Task<fw::MaybeError>::fromException(std::make_exception_ptr(ServiceStartError(startError("AudioManager"))));
  }
  return startedOk();
}

void AudioManager::Quit() { Dispose(); }

void AudioManager::Dispose() {
  // Ends every wait first: a one-shot or fade that was waiting touches nothing afterwards.
  life_.cancel();
  // Later sounds and fades need a token that is not already cancelled.
  life_ = eng::CancellationSource();
  clips_.clear();
  for (auto& [path, source] : sounds_) pool_.giveBack(source.get());
  sounds_.clear();
  for (auto& [path, track] : music_) {
    if (auto* s = track.AudioSource.get()) pool_.giveBack(s);
  }
  music_.clear();
  assets_ = nullptr;
  // Comes after both loops because they still hand sources back to the pool.
  pool_.destroy();
  disposed_ = true;
}

bool AudioManager::soundOn() const {
  auto* extra = extraData();
  return !extra || extra->CanSound();
}

bool AudioManager::musicOn() const {
  auto* extra = extraData();
  return !extra || extra->CanMusic();
}

fw::AssetLoader* AudioManager::loader() {
  // Before Start or after Dispose there is no stored loader, so the container is asked on each
  // call and the answer is not kept.
  if (assets_) return assets_;
  auto* core = fw::Core::main();
  return core ? core->container().tryResolve<fw::AssetLoader>() : nullptr;
}

std::shared_ptr<eng::AudioClip> AudioManager::loadClip(const std::string& fullPath) {
  auto* assets = loader();
  auto* engine = eng::Engine::current();
  if (!assets || !engine) return nullptr;
  const auto file = assets->filePath(fullPath);
  if (!file) {
    eng::Log::warning("audio: no clip at {}", fullPath);
    return nullptr;
  }
  eng::ClipLoad load = eng::AudioSystem::of(*engine).loadClip(*file);
  if (!load) eng::Log::warning("audio: cannot load {}: {}", fullPath, load.error);
  return load.clip;
}

std::shared_ptr<eng::AudioClip> AudioManager::getClip(const std::string& fullPath) {
  if (auto it = clips_.find(fullPath); it != clips_.end()) return it->second;
  auto clip = loadClip(fullPath);
  // A failed load is stored as null too, so later plays of that path neither search nor warn
  // again; a preload of the path or a Dispose clears the way for another try.
  clips_[fullPath] = clip;
  return clip;
}

eng::AudioSource* AudioManager::getSource(const std::string& fullPath) {
  auto clip = getClip(fullPath);
  // Checked before renting, so a missing clip takes no source out of the pool.
  if (!clip) return nullptr;
  eng::AudioSource* source = pool_.rent();
  // The name has to be read before the clip is moved away on the next line.
  source->gameObject().setName(clip->name());
  source->setClip(std::move(clip));
  return source;
}

eng::AudioSource* AudioManager::playingSound(const std::string& fullPath) const {
  auto it = sounds_.find(fullPath);
  return it == sounds_.end() ? nullptr : it->second.get();
}

// ------------------------------------------------------------------ preloading

eng::Task<void> AudioManager::PreLoad(const std::vector<std::string>& fullPaths) {
  disposed_ = false;
  return preload(fullPaths, life_.token());
}

eng::Task<void> AudioManager::PreLoad(const std::string& basePath, const std::vector<std::string>& names) {
  SetLoadBasePath(basePath);
  std::vector<std::string> paths;
  paths.reserve(names.size());
  // The parts are joined as they are: the base path brings its own trailing slash and each name
  // its extension.
  for (const auto& n : names) paths.push_back(basePath + n);
  return PreLoad(paths);
}

// The list is taken by value because the base-path form builds it as a local that is gone while
// this still waits. Work is spread over frames, one waiting source per path and then one clip per
// frame: three paths wait 2 + 3 = 5 frames.
eng::Task<void> AudioManager::preload(std::vector<std::string> fullPaths, eng::CancellationToken token) {
  for (std::size_t i = 0; i < fullPaths.size(); ++i) {
    if (i > 0) co_await eng::nextFrame(token);
    pool_.addWaiting();
  }
  for (const auto& path : fullPaths) {
    co_await eng::nextFrame(token);
    clips_[path] = loadClip(path);
  }
}

// ------------------------------------------------------------------ one-shots

void AudioManager::SimplePlaySound(const std::string& name, int delayMs, const std::string& kind) {
  PlaySound(basePath_ + name + "." + kind, delayMs);
}

void AudioManager::PlaySound(const std::string& fullPath, int delayMs) {
  // The switch is read at the call, not after the delay, so a sound already waiting still plays if
  // the switch goes off.
  if (!soundOn() || disposed_ || fullPath.empty()) return;
  playSound(fullPath, delayMs, life_.token()).forget("PlaySound");
}

eng::Task<void> AudioManager::playSound(std::string fullPath, int delayMs, eng::CancellationToken token) {
  if (delayMs != 0) co_await eng::delayMs(delayMs, eng::TimeBase::Game, token);
  // Clip and source are fetched only after the delay, so a waiting sound occupies no source.
  eng::Handle<eng::AudioSource> source = getSource(fullPath);
  if (!source) co_return;
  // A later play of the same path takes the record over; both sources play on.
  sounds_[fullPath] = source;
  source->play();
  const int lengthMs = Time::ToMilliseconds(static_cast<float>(source->clip()->length()));
  co_await eng::delayMs(lengthMs, eng::TimeBase::Game, token);
  sounds_.erase(fullPath);
  pool_.giveBack(source.get());
}

void AudioManager::StopSound(const std::string& fullPath) {
  // This ends the playback only; the source goes back to the pool when playSound's wait for the
  // clip length runs out.
  if (auto* s = playingSound(fullPath)) s->stop();
}

void AudioManager::StopAllSound() {
  for (auto& [path, source] : sounds_)
    if (auto* s = source.get()) s->stop();
}

// Reaches only sounds still on record, so one whose length has run out does not return on
// unmuting.
void AudioManager::SetSoundMute(bool mute) {
  for (auto& [path, source] : sounds_) {
    auto* s = source.get();
    if (!s) continue;
    if (mute)
      s->stop();
    else
      s->play();
  }
}

// ------------------------------------------------------------------ music

MusicInfo& AudioManager::recordTrack(const std::string& fullPath, float volume, eng::AudioSource* source) {
  MusicInfo& track = music_[fullPath];
  track.FullPath = fullPath;
  track.Volume = volume;
  // A path that is already recorded must give up its old source, or the pool would never get it
  // back. The comparison keeps the source about to be used from being stopped and returned.
  if (auto* old = track.AudioSource.get(); old && old != source) {
    old->stop();
    pool_.giveBack(old);
  }
  // A null source means music is off: the track still gets a rented source, but no clip is loaded
  // or set for it here.
  track.AudioSource = source ? source : pool_.rent();
  return track;
}

void AudioManager::forgetTrack(const std::string& fullPath) {
  auto it = music_.find(fullPath);
  if (it == music_.end()) return;
  if (auto* s = it->second.AudioSource.get()) {
    s->stop();
    pool_.giveBack(s);
  }
  music_.erase(it);
}

void AudioManager::SimplePlayMusic(const std::string& name, float volume, const std::string& kind) {
  PlayMusic(basePath_ + name + "." + kind, volume);
}

void AudioManager::PlayMusic(const std::string& fullPath, float volume) {
  if (disposed_) return;
  // Only the previous main track ends here; overlays recorded under other paths play on.
  forgetTrack(currentMusic_);
  currentMusic_ = fullPath;
  // An empty path therefore stops the current music and starts nothing.
  if (fullPath.empty()) return;
  if (!musicOn()) {
    recordTrack(fullPath, volume, nullptr);
    return;
  }
  eng::AudioSource* source = getSource(fullPath);
  // After a failed load currentMusic_ names a path without a record, and later fades of it return
  // at once.
  if (!source) return;
  recordTrack(fullPath, volume, source);
  source->setLoop(true);
  source->setVolume(volume);
  source->play();
}

void AudioManager::PauseMusic() {
  for (auto& [path, track] : music_)
    if (auto* s = track.AudioSource.get()) s->pause();
}

bool AudioManager::TryUnpauseMusic() {
  bool any = false;
  for (auto& [path, track] : music_) {
    if (auto* s = track.AudioSource.get()) {
      s->unPause();
      // Tracks recorded while music was off count as well, since they hold a source.
      any = true;
    }
  }
  return any;
}

eng::Task<void> AudioManager::SetMusicVolume(const std::string& fullPath, float volume, float duration) {
  return fadeMusic(fullPath, volume, duration, life_.token());
}

// The path is a copy because callers pass currentMusic_, which PlayMusic may overwrite during the
// wait.
eng::Task<void> AudioManager::fadeMusic(std::string fullPath, float volume, float duration,
                                        eng::CancellationToken token) {
  auto it = music_.find(fullPath);
  if (it == music_.end()) co_return;
  eng::Handle<eng::AudioSource> source = it->second.AudioSource;
  if (!source || source->volume() == volume) co_return;
  // With music off there is nothing to hear fading, so the volume jumps to its target as it does
  // for a zero duration.
  if (duration <= 0 || !musicOn()) {
    source->setVolume(volume);
  } else {
    source->fadeTo(volume, duration, eng::TimeBase::Game);
    // The source fades by itself; this wait keeps the task open until the fade should be over, so
    // that the volume stored below is the final one.
    co_await eng::delayMs(Time::ToMilliseconds(duration), eng::TimeBase::Game, token);
  }
  // The track may have been replaced or forgotten meanwhile; only its own source counts.
  if (auto now = music_.find(fullPath); now != music_.end() && source && now->second.AudioSource == source.get())
    now->second.Volume = source->volume();
}

void AudioManager::SimpleOverlyingMusic(const std::string& name, float mainVolume, float overlayVolume,
                                        float duration) {
  OverlyingMusic(basePath_ + name, mainVolume, overlayVolume, duration);
}

void AudioManager::OverlyingMusic(const std::string& fullPath, float mainVolume, float overlayVolume, float duration) {
  if (disposed_) return;
  // The main track's fade runs alongside, so the overlay starts at once at its full overlay
  // volume. currentMusic_ stays unchanged, which lets StopOverlyingMusic find the main track
  // again.
  SetMusicVolume(currentMusic_, mainVolume, duration).forget("SetMusicVolume");
  if (!musicOn()) {
    recordTrack(fullPath, overlayVolume, nullptr);
    return;
  }
  eng::AudioSource* source = getSource(fullPath);
  if (!source) return;
  recordTrack(fullPath, overlayVolume, source);
  source->setLoop(true);
  source->setVolume(overlayVolume);
  source->play();
}

void AudioManager::SimpleStopOverlyingMusic(const std::string& name, float mainVolume, float duration) {
  StopOverlyingMusic(basePath_ + name, mainVolume, duration);
}

void AudioManager::StopOverlyingMusic(const std::string& fullPath, float mainVolume, float duration) {
  SetMusicVolume(currentMusic_, mainVolume, duration).forget("SetMusicVolume");
  // The overlay is cut immediately while the main track is still moving to its new volume.
  forgetTrack(fullPath);
}

}  // namespace game
