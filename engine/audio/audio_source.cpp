/*
 * Turns one source's settings into calls on an audio device voice, and keeps its own record of
 * playing, paused and fading. awake takes the voice and joins the system's source list; the system
 * then calls poll each frame to notice a clip's end and step a fade; release gives the voice back.
 * Device calls after awake go through device(), which yields null without a voice or once the
 * system is gone, so nothing reaches a closed device.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace eng {

AudioSource::~AudioSource() { release(); }

AudioDevice* AudioSource::device() const {
  auto core = core_.lock();
  return core && voice_ >= 0 ? core->device.get() : nullptr;
}

void AudioSource::awake() {
  // A second awake would open another voice and list this source twice.
  if (voice_ >= 0) return;
  AudioSystem& system = AudioSystem::of(engine());
  core_ = system.core_;
  voice_ = system.core_->device->openVoice();
  system.core_->sources.push_back(this);
  applyGain();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { release(); }

void AudioSource::release() {
  auto core = core_.lock();
  if (core && voice_ >= 0) {
    core->device->closeVoice(voice_);
    auto& list = core->sources;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
      // During a poll the system walks this list by index, so an erase would shift the next source
      // into a slot already visited. The null is swept out after the walk.
      if (core->polling)
        *it = nullptr;
      else
        list.erase(it);
    }
  }
  // Both onDestroy and the destructor come here; with the voice at -1 the second pass does
  // nothing.
  voice_ = -1;
  playing_ = paused_ = false;
  core_.reset();
}

void AudioSource::applyGain() {
  if (AudioDevice* d = device()) d->setGain(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (playing_) stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  // Otherwise the next poll would overwrite the new volume with the fade's next step.
  cancelFade();
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyGain();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyGain();
}

void AudioSource::copySettingsFrom(const AudioSource& other) {
  setClip(other.clip_);
  loop_ = other.loop_;
  setVolume(other.volume_);
  setMute(other.mute_);
}

void AudioSource::play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::warning("audio: source \"{}\" is not active and enabled: it cannot play", name());
    return;
  }
  AudioDevice* d = device();
  if (!d) return;
  applyGain();
  // Reported as playing until a poll sees the end, even when a very short clip ends at once.
  playing_ = d->play(voice_, clip_, loop_);
  paused_ = false;
}

void AudioSource::stop() {
  if (AudioDevice* d = device()) d->stop(voice_);
  playing_ = paused_ = false;
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  if (AudioDevice* d = device()) d->pause(voice_);
  paused_ = true;
}

void AudioSource::unPause() {
  if (!playing_ || !paused_) return;
  if (AudioDevice* d = device()) d->resume(voice_);
  paused_ = false;
}

double AudioSource::time() const {
  AudioDevice* d = device();
  if (!playing_ || !d || !clip_) return 0.0;
  const double played = d->playedSeconds(voice_);
  const double length = clip_->length();
  if (length <= 0) return 0.0;
  // With a 2 s clip and 5 s played, a loop gives 1 s and a one-shot gives 2 s.
  return loop_ ? std::fmod(played, length) : std::min(played, length);
}

void AudioSource::fadeTo(float target, double seconds, TimeBase base, std::function<void()> done) {
  target = std::clamp(target, 0.0f, 1.0f);
  if (seconds <= 0) {
    setVolume(target);
    if (done) done();
    return;
  }
  // A running fade is replaced: the new one starts from the volume reached so far, and the old
  // callback is dropped without being run.
  fading_ = true;
  fadeFrom_ = volume_;
  fadeTo_ = target;
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0;
  fadeBase_ = base;
  fadeDone_ = std::move(done);
}

std::function<void()> AudioSource::poll(double gameDelta, double unscaledDelta, double realDelta) {
  AudioDevice* d = device();
  // A paused voice still counts as sounding, on the null and the SDL device alike, so a pause is
  // not mistaken for the end.
  if (playing_ && d && !d->sounding(voice_)) playing_ = paused_ = false;
  if (!fading_) return nullptr;
  switch (fadeBase_) {
    case TimeBase::Game: fadeElapsed_ += gameDelta; break;
    case TimeBase::Unscaled: fadeElapsed_ += unscaledDelta; break;
    case TimeBase::Real: fadeElapsed_ += realDelta; break;
  }
  const double k = std::min(1.0, fadeElapsed_ / fadeSeconds_);
  // Fading from 1 to 0 over 2 s, 0.5 s in, k is 0.25 and the volume 0.75. At the end the target is
  // assigned as it is, free of rounding.
  volume_ = k >= 1.0 ? fadeTo_ : static_cast<float>(fadeFrom_ + (fadeTo_ - fadeFrom_) * k);
  applyGain();
  if (k < 1.0) return nullptr;
  fading_ = false;
  // The field is emptied before the callback runs, so the callback may start a new fade on this
  // same source.
  return std::exchange(fadeDone_, nullptr);
}

}  // namespace eng
