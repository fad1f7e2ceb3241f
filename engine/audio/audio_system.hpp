#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/system.hpp"

namespace eng {

class AudioSource;
class Engine;

// The engine's audio: one device (SDL2_mixer, null or silent) and the sources that play on it.
// At the start of every frame (the input phase) it moves the device on by the frame's unscaled
// time, then polls each source: a source whose clip has ended is reported as not playing from
// then on, and volume fades step. All on the main thread.
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Installs the audio system on the engine with the given device; an engine has at most one
  // (a second install throws std::logic_error). Install it at start-up, before the first frame:
  // the engine's list of systems must not grow while a frame walks it.
  static AudioSystem& install(Engine& engine, std::unique_ptr<AudioDevice> device);
  // The engine's audio system; when none was installed, one with a null device (nothing heard).
  static AudioSystem& of(Engine& engine);
  static AudioSystem& get();  // of the current engine

  AudioDevice& device() const { return *core_->device; }
  // Loads a clip from a file on this system's device. No cache: the asset loader keeps one.
  ClipLoad loadClip(const std::string& path);
  // Sources that hold a voice now.
  std::size_t sourceCount() const;

  void input() override;
  // Stops every source; the device stays open until the system is destroyed.
  void shutdown() override;

 private:
  friend class AudioSource;
  // Shared with the sources, which outlive neither it nor the device but may be torn down after
  // the system in odd orders; they hold it weakly.
  struct Core {
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources;  // null where one left during a poll
    bool polling = false;
  };
  Engine& engine_;
  std::shared_ptr<Core> core_;
  double lastRealtime_ = 0;
};

}  // namespace eng
