/*
 * Owns the audio device and the list of sources, and drives both once per frame from input. Device
 * and list sit in a shared core that sources reach through weak pointers, so a source destroyed
 * after the system finds nothing to release. Within a frame the order is fixed: advance the
 * device, poll the sources, sweep the list, run the finished fades' callbacks.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace eng {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), core_(std::make_shared<Core>()) {
  core_->device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  // Starting from the present keeps time before the installation out of the first real-time delta.
  lastRealtime_ = engine.time().realtime;
}

AudioSystem::~AudioSystem() {
  // Sources that are still alive lose their voice; the device goes with the system.
  for (AudioSource* s : core_->sources)
    if (s) {
      // With no voice, the source's release skips the device and the list, both about to go.
      s->voice_ = -1;
      s->playing_ = s->paused_ = false;
    }
  core_->sources.clear();
  core_->device.reset();
}

AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioDevice> device) {
  if (engine.system<AudioSystem>()) throw std::logic_error("the engine has an audio system already");
  return engine.addSystem(std::make_unique<AudioSystem>(engine, std::move(device)));
}

AudioSystem& AudioSystem::of(Engine& engine) {
  if (auto* s = engine.system<AudioSystem>()) return *s;
  Log::info("audio: no audio device was installed; sources play on the null device");
  return install(engine, std::make_unique<NullAudioDevice>());
}

AudioSystem& AudioSystem::get() { return of(Engine::get()); }

ClipLoad AudioSystem::loadClip(const std::string& path) { return core_->device->loadClip(path); }

std::size_t AudioSystem::sourceCount() const {
  return static_cast<std::size_t>(
      std::count_if(core_->sources.begin(), core_->sources.end(), [](AudioSource* s) { return s != nullptr; }));
}

void AudioSystem::input() {
  const Time& t = engine_.time();
  const double realDelta = std::max(0.0, t.realtime - lastRealtime_);
  lastRealtime_ = t.realtime;
  // Advancing before the polls lets a clip that ends on the null device in this frame be noticed
  // in this same frame.
  core_->device->advance(t.unscaledDeltaTime);

  // Fade callbacks may add or remove sources: walk the sources present now, by index.
  std::vector<std::function<void()>> finished;
  core_->polling = true;
  const std::size_t n = core_->sources.size();
  for (std::size_t i = 0; i < n; ++i)
    if (AudioSource* s = core_->sources[i])
      if (auto done = s->poll(t.deltaTime, t.unscaledDeltaTime, realDelta)) finished.push_back(std::move(done));
  // Cleared before the callbacks, so a source that one of them destroys is erased from the list
  // directly instead of leaving a null.
  core_->polling = false;
  auto& list = core_->sources;
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  for (auto& done : finished) done();
}

void AudioSystem::shutdown() {
  for (AudioSource* s : core_->sources)
    if (s) s->stop();
}

}  // namespace eng
