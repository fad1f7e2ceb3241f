#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_file_info.hpp"

namespace eng {

// A sound loaded from a file, shared by every source that plays it. Its length is in seconds of
// playback. A clip belongs to the device that loaded it; it plays on that device only.
class AudioClip {
 public:
  // What a back end keeps with a clip (the decoded samples of the SDL back end).
  struct Payload {
    virtual ~Payload() = default;
  };

  AudioClip(std::string path, AudioFileInfo file, double lengthSeconds, const void* device,
            std::unique_ptr<Payload> payload = nullptr);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without folder and extension ("Assets/Asset/Audios/click.ogg" -> "click").
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  double length() const { return length_; }
  // What the file holds (its own rate and channels, before any conversion for the device).
  const AudioFileInfo& file() const { return file_; }

  const void* device() const { return device_; }
  Payload* payload() const { return payload_.get(); }

 private:
  std::string path_;
  std::string name_;
  AudioFileInfo file_;
  double length_;
  const void* device_;
  std::unique_ptr<Payload> payload_;
};

// The outcome of loading a clip: the clip, or why there is none.
struct ClipLoad {
  std::shared_ptr<AudioClip> clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

}  // namespace eng
