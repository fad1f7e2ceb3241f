#pragma once
#include <functional>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/component.hpp"
#include "engine/core/time.hpp"

namespace eng {

// Plays one clip at a time on a mixer channel of its own, taken from the engine's audio system
// when the source first becomes active and given back when it is destroyed. The clip, loop flag,
// volume and mute are the source's settings and may be set at any time; the loop flag is read
// when play starts. Like the rest of a scene object, it plays only while active and enabled;
// disabling it stops it.
class AudioSource final : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what plays.
  void setClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Clamped to 0..1; ends a running fade.
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  // Takes the clip, loop flag, volume and mute of another source (a template).
  void copySettingsFrom(const AudioSource& other);

  // Plays the clip from its start (again, when it plays already). Without a clip, nothing.
  void play();
  void stop();
  // Pause holds the playback where it is; unPause goes on from there. Neither does anything
  // unless there is something to hold or go on with.
  void pause();
  void unPause();
  // Playing and not paused; false from the first poll after a one-shot's end.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Seconds into the clip (within the current turn of a loop); 0 when not playing or paused.
  double time() const;

  // Moves the volume linearly to `target` over `seconds` of the given time base, a step each
  // frame; `done` runs once the target is reached (not when the fade is replaced or ended by
  // setVolume). Zero or fewer seconds set the volume at once and run `done` now.
  void fadeTo(float target, double seconds, TimeBase base = TimeBase::Game, std::function<void()> done = {});
  bool isFading() const { return fading_; }
  void cancelFade() { fading_ = false; fadeDone_ = nullptr; }

  // The mixer channel, or -1 before the source first became active.
  int voice() const { return voice_; }

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  AudioDevice* device() const;
  void applyGain();
  void release();
  // One step of the frame: notices the end of the clip, steps the fade; returns the callback of
  // a fade that has just finished.
  std::function<void()> poll(double gameDelta, double unscaledDelta, double realDelta);

  std::weak_ptr<AudioSystem::Core> core_;
  int voice_ = -1;
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;

  bool fading_ = false;
  float fadeFrom_ = 0, fadeTo_ = 0;
  double fadeSeconds_ = 0, fadeElapsed_ = 0;
  TimeBase fadeBase_ = TimeBase::Game;
  std::function<void()> fadeDone_;
};

}  // namespace eng
