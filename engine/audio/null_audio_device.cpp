/*
 * Simulates playback: voices are slots in a vector, advance moves their positions by the time it
 * is given, and each change of playback is appended to an event log. play puts a clip on a voice,
 * which then sounds until stop or until advance carries a one-shot past its length. While a voice
 * sounds it holds a clip, and code that reads the clip's length or name relies on that. Calls with
 * an unknown or closed voice number do nothing.
 */
#include "engine/audio/null_audio_device.hpp"

#include <algorithm>
#include <iterator>


namespace eng {

ClipLoad NullAudioDevice::loadClip(const std::string& path) {
  ClipLoad out;
  AudioProbe probe = probeAudioFile(path);
  if (!probe.ok()) {
    out.error = "audio clip " + probe.error;
    return out;
  }
  // No decoded payload is attached; the length from the headers is all that playback here needs.
  out.clip = std::make_shared<AudioClip>(path, probe.info, probe.info.lengthSeconds(), this);
  return out;
}

NullAudioDevice::Voice* NullAudioDevice::find(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].open) return nullptr;
  return &voices_[voice];
}
const NullAudioDevice::Voice* NullAudioDevice::find(int voice) const {
  return const_cast<NullAudioDevice*>(this)->find(voice);
}

// Names are copied, so the log keeps no clip alive. With kKeptEvents at 4096 the log grows to 8192
// entries; the next event first drops the oldest 4096, which leaves 4097.
void NullAudioDevice::record(EventKind kind, int voice, const Voice& v) {
  Event e;
  e.kind = kind;
  e.voice = voice;
  if (v.clip) {
    e.clipName = v.clip->name();
    e.clipPath = v.clip->path();
  }
  e.loop = v.loop;
  e.gain = v.gain;
  // Dropped in halves, so that a full log costs a move of it only every kKeptEvents events.
  if (events_.size() >= 2 * kKeptEvents)
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(events_.size() - kKeptEvents));
  events_.push_back(std::move(e));
}

int NullAudioDevice::openVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].open) {
      // A reused slot starts afresh, with gain 1 rather than what its last owner set.
      voices_[i] = Voice{};
      voices_[i].open = true;
      return static_cast<int>(i);
    }
  voices_.push_back(Voice{});
  voices_.back().open = true;
  return static_cast<int>(voices_.size() - 1);
}

void NullAudioDevice::closeVoice(int voice) {
  if (Voice* v = find(voice)) {
    // Stopping first logs a Stop event for a sounding voice, while its clip and gain are still
    // there to record.
    stop(voice);
    *v = Voice{};
  }
}

int NullAudioDevice::openVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.open; }));
}

bool NullAudioDevice::play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) {
  Voice* v = find(voice);
  if (!v || !clip) return false;
  // Playing on a voice that already sounds restarts it and logs a Play without a Stop before it.
  // The gain is left as it was.
  v->clip = clip;
  v->loop = loop;
  v->sounding = true;
  v->paused = false;
  v->played = 0;
  record(EventKind::Play, voice, *v);
  return true;
}

void NullAudioDevice::stop(int voice) {
  Voice* v = find(voice);
  if (!v || !v->sounding) return;
  // Must come before the reset below, since the event takes the clip's name and path.
  record(EventKind::Stop, voice, *v);
  v->sounding = false;
  v->paused = false;
  v->played = 0;
  v->clip.reset();
}

void NullAudioDevice::pause(int voice) {
  Voice* v = find(voice);
  if (!v || !v->sounding || v->paused) return;
  v->paused = true;
  record(EventKind::Pause, voice, *v);
}

void NullAudioDevice::resume(int voice) {
  Voice* v = find(voice);
  // No check of sounding is needed: stop and the end of a clip both clear paused, so a paused
  // voice is a sounding one.
  if (!v || !v->paused) return;
  v->paused = false;
  record(EventKind::Resume, voice, *v);
}

void NullAudioDevice::setGain(int voice, float gain) {
  if (Voice* v = find(voice)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

float NullAudioDevice::gain(int voice) const {
  const Voice* v = find(voice);
  return v ? v->gain : 0.0f;
}

bool NullAudioDevice::sounding(int voice) const {
  const Voice* v = find(voice);
  return v && v->sounding;
}

double NullAudioDevice::playedSeconds(int voice) const {
  const Voice* v = find(voice);
  return v && v->sounding ? v->played : 0.0;
}

void NullAudioDevice::advance(double seconds) {
  if (seconds < 0) seconds = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.open || !v.sounding || v.paused) continue;
    // For a loop this total grows past the clip's length; AudioSource::time wraps it.
    v.played += seconds;
    // A 1 s one-shot advanced by 0.25 s a frame ends in the fourth call. Any overshoot is cut off,
    // and the End event is logged before the clip is let go.
    if (!v.loop && v.played >= v.clip->length()) {
      v.played = v.clip->length();
      record(EventKind::End, static_cast<int>(i), v);
      v.sounding = false;
      v.played = 0;
      v.clip.reset();
    }
  }
}

std::vector<NullAudioDevice::Event> NullAudioDevice::plays() const {
  std::vector<Event> out;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
               [](const Event& e) { return e.kind == EventKind::Play; });
  return out;
}

std::vector<std::string> NullAudioDevice::soundingClips() const {
  std::vector<std::string> out;
  // Paused voices are included, as they still count as sounding.
  for (const Voice& v : voices_)
    if (v.open && v.sounding) out.push_back(v.clip->name());
  return out;
}

}  // namespace eng
