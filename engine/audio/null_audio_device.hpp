#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace eng {

// Plays nothing and records what would play. Clips are read for their length only (from the
// file headers), and a voice's playback moves on by the frame time it is given, so that a
// one-shot ends after its length of frames, exactly, on a virtual clock. Also the silent stand-in
// when no real audio device can be opened.
class NullAudioDevice final : public AudioDevice {
 public:
  enum class EventKind { Play, Stop, Pause, Resume, End };
  struct Event {
    EventKind kind = EventKind::Play;
    int voice = -1;
    std::string clipName;
    std::string clipPath;
    bool loop = false;  // of a Play
    float gain = 1;     // the voice's gain when the event happened
  };

  // `silent` names the back end "silent" rather than "null"; it behaves the same.
  explicit NullAudioDevice(bool silent = false) : silent_(silent) {}

  const char* backendName() const override { return silent_ ? "silent" : "null"; }
  bool audible() const override { return false; }
  ClipLoad loadClip(const std::string& path) override;

  int openVoice() override;
  void closeVoice(int voice) override;
  int openVoiceCount() const override;
  // Voices ever made (open or closed): the mixer channels a real device would have allocated.
  int voiceCapacity() const { return static_cast<int>(voices_.size()); }

  bool play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setGain(int voice, float gain) override;
  float gain(int voice) const override;
  bool sounding(int voice) const override;
  double playedSeconds(int voice) const override;
  void advance(double seconds) override;

  // --- what was played, for tests: the latest events, at least kKeptEvents of them (a long
  // headless run keeps its memory flat instead of every sound it ever played)
  static constexpr std::size_t kKeptEvents = 4096;
  const std::vector<Event>& events() const { return events_; }
  // The Play events only, oldest first.
  std::vector<Event> plays() const;
  // Names of the clips that sound now, by voice.
  std::vector<std::string> soundingClips() const;
  void clearEvents() { events_.clear(); }

 private:
  struct Voice {
    bool open = false;
    bool sounding = false;
    bool paused = false;
    bool loop = false;
    float gain = 1;
    double played = 0;
    std::shared_ptr<AudioClip> clip;
  };
  Voice* find(int voice);
  const Voice* find(int voice) const;
  void record(EventKind kind, int voice, const Voice& v);

  bool silent_;
  std::vector<Voice> voices_;
  std::vector<Event> events_;
};

}  // namespace eng
