#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace eng {

// A back end that plays clips on voices, one mixer channel each. Every call comes from the main
// thread; a back end that mixes on a thread of its own (SDL's) keeps that behind this interface.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // "sdl", "null", or "silent" (the stand-in when no audio device could be opened).
  virtual const char* backendName() const = 0;
  // True when what plays can be heard.
  virtual bool audible() const = 0;

  // Loads and decodes a file; a failure says why (missing file, unknown format, decoder error).
  virtual ClipLoad loadClip(const std::string& path) = 0;

  // A voice to play on: a new mixer channel, or one that was closed before.
  virtual int openVoice() = 0;
  // Stops the voice and gives its channel back.
  virtual void closeVoice(int voice) = 0;
  virtual int openVoiceCount() const = 0;

  // Starts the clip from its beginning, replacing whatever the voice played; false when it
  // cannot (no such voice, a clip of another device).
  virtual bool play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  // 0 (silent) to 1 (the clip as recorded).
  virtual void setGain(int voice, float gain) = 0;
  virtual float gain(int voice) const = 0;

  // True from play until the clip ends (never, for a loop) or the voice stops; a paused voice
  // still sounds. The SDL back end reads the mixer's state as it is now.
  virtual bool sounding(int voice) const = 0;
  // Seconds of the clip played since play, counted over loops, not counting pauses.
  virtual double playedSeconds(int voice) const = 0;

  // Called once a frame, before the sources are polled, with the frame's unscaled seconds. The
  // null back end moves its voices' playback on by that much; the others play in real time.
  virtual void advance(double /*seconds*/) {}
};

}  // namespace eng
