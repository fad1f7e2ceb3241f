/*
 * Plays clips through SDL2_mixer, with each voice index doubling as the mixer channel number.
 * Opening starts the SDL audio subsystem, the decoders and the mixer in that order, and the
 * destructor takes them down in reverse once the channels are halted and the chunks freed. Loading
 * decodes a file into a chunk in the output format; playing puts that chunk on a voice's channel
 * and registers an effect that counts the bytes mixed. One rate in bytes per second turns both
 * chunk sizes and those counts into seconds. If opening fails, the caller gets a silent null
 * device instead.
 */
#include "engine/audio/sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

// SDL2_mixer keeps one device per process; so do we.
bool gSdlDeviceOpen = false;

// Owns one decoded chunk. Either the clip's end or the device's destructor may free it, whichever
// comes first; nulling the pointer makes the second release do nothing.
struct SdlChunk final : AudioClip::Payload {
  explicit SdlChunk(Mix_Chunk* c) : chunk(c) {}
  ~SdlChunk() override { release(); }
  void release() {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_Chunk* chunk;
};

// A mixer effect that changes nothing and counts the bytes of the channel that the mixer has
// consumed: the playback position, read from the main thread. It runs on SDL's audio thread.
void countMixedBytes(int /*channel*/, void* /*stream*/, int len, void* udata) {
  // Relaxed order is enough because the count stands alone: no other data is published through it.
  static_cast<std::atomic<std::uint64_t>*>(udata)->fetch_add(static_cast<std::uint64_t>(len),
                                                              std::memory_order_relaxed);
}

class SdlAudioDevice final : public AudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> open(const SdlAudioConfig& config, std::string& error);
  ~SdlAudioDevice() override;

  const char* backendName() const override { return "sdl"; }
  bool audible() const override { return true; }
  ClipLoad loadClip(const std::string& path) override;

  int openVoice() override;
  void closeVoice(int voice) override;
  int openVoiceCount() const override;

  bool play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setGain(int voice, float gain) override;
  float gain(int voice) const override;
  bool sounding(int voice) const override;
  double playedSeconds(int voice) const override;

 private:
  SdlAudioDevice() = default;
  // Slots are reused after closing and never erased, so an index stays tied to its channel.
  struct Voice {
    bool open = false;
    std::shared_ptr<AudioClip> clip;  // kept alive while its chunk may be mixed
    std::atomic<std::uint64_t> mixedBytes{0};
  };
  Voice* find(int voice) const;

  // Stable addresses: the mixer thread writes into each voice's counter.
  std::vector<std::unique_ptr<Voice>> voices_;
  // Weak, so the list does not keep clips alive; the destructor uses it to find chunks that still
  // need freeing.
  std::vector<std::weak_ptr<AudioClip>> clips_;
  double bytesPerSecond_ = 0;
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(const SdlAudioConfig& config, std::string& error) {
  if (gSdlDeviceOpen) {
    error = "another SDL audio device of this program is open";
    return nullptr;
  }
  const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  // The driver can only be chosen while SDL audio is down. If it is already up, the hint is
  // skipped and the comparison below decides whether the running driver will do.
  const bool steer = !config.driver.empty() && !wasInit;
  // An environment variable beats an ordinary hint; the override priority beats both.
  if (steer) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, config.driver.c_str(), SDL_HINT_OVERRIDE);
  int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // The hint is needed only during the init call; resetting it keeps the override from affecting
  // later ones.
  if (steer) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (rc != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!config.driver.empty() && (!driver || config.driver != driver)) {
    error = fmt::format("SDL audio runs on the driver \"{}\" already, not \"{}\"", driver ? driver : "", config.driver);
    // SDL counts subsystem inits, so this undoes only our own and leaves audio running for whoever
    // started it earlier.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }

  // A missing decoder only costs that format, so it is a warning and opening goes on.
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  const int have = Mix_Init(wanted);
  if (!(have & MIX_INIT_MP3)) Log::warning("audio: SDL2_mixer has no MP3 decoder here: mp3 clips will not load");
  if (!(have & MIX_INIT_OGG)) Log::warning("audio: SDL2_mixer has no Ogg Vorbis decoder here: ogg clips will not load");

  if (Mix_OpenAudioDevice(config.frequency, AUDIO_S16SYS, config.channels, config.chunkFrames, nullptr,
                          0) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Channels come one per voice, as voices open.
  Mix_AllocateChannels(0);

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Ask for the spec in use rather than trusting the config, since chunks and byte counts follow
  // it. For 44100 Hz, 2 channels and 16 bits: 44100 * 2 * 2 = 176400 bytes per second.
  Mix_QuerySpec(&frequency, &format, &channels);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->bytesPerSecond_ = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  // Set only after every step has succeeded, so a failed open does not bar a later attempt.
  gSdlDeviceOpen = true;
  Log::info("audio: SDL2_mixer on the driver \"{}\", {} Hz, {} channel(s)", driver ? driver : "?", frequency,
            channels);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Halt every channel first, so the mixer reads none of the chunks freed next.
  Mix_HaltChannel(-1);
  // Clips may outlive the device; their chunks may not outlive the mixer.
  for (auto& weak : clips_)
    if (auto clip = weak.lock())
      if (auto* chunk = dynamic_cast<SdlChunk*>(clip->payload())) chunk->release();
  for (auto& v : voices_) v->clip.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gSdlDeviceOpen = false;
}

ClipLoad SdlAudioDevice::loadClip(const std::string& path) {
  ClipLoad out;
  std::string bytes;
  AudioProbe probe = probeAudioFile(path, &bytes);
  // A file whose headers the probe does not follow may still decode; one that could not be read
  // has no bytes to decode.
  if (!probe.ok() && bytes.empty()) {
    out.error = "audio clip " + probe.error;
    return out;
  }
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the mixer close the memory stream, on failure too. The chunk holds its own decoded
  // samples, so the file bytes may go when this returns.
  Mix_Chunk* chunk = memory ? Mix_LoadWAV_RW(memory, 1) : nullptr;
  if (!chunk) {
    out.error = fmt::format("audio clip \"{}\": cannot decode it: {}", path, Mix_GetError());
    return out;
  }
  // The length comes from the decoded size, not the probe: 352800 bytes at 176400 per second give
  // 2 seconds.
  double length = bytesPerSecond_ > 0 ? chunk->alen / bytesPerSecond_ : 0.0;
  out.clip = std::make_shared<AudioClip>(path, probe.info, length, this, std::make_unique<SdlChunk>(chunk));
  // Drop entries of clips that are gone, so the list does not grow with every load.
  clips_.erase(std::remove_if(clips_.begin(), clips_.end(), [](auto& w) { return w.expired(); }), clips_.end());
  clips_.push_back(out.clip);
  return out;
}

SdlAudioDevice::Voice* SdlAudioDevice::find(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice]->open) return nullptr;
  return voices_[voice].get();
}

int SdlAudioDevice::openVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i]->open) {
      voices_[i]->open = true;
      // A reused channel still has its last user's volume; start again from full.
      Mix_Volume(static_cast<int>(i), MIX_MAX_VOLUME);
      return static_cast<int>(i);
    }
  voices_.push_back(std::make_unique<Voice>());
  voices_.back()->open = true;
  const int count = static_cast<int>(voices_.size());
  Mix_AllocateChannels(count);
  Mix_Volume(count - 1, MIX_MAX_VOLUME);
  return count - 1;
}

void SdlAudioDevice::closeVoice(int voice) {
  Voice* v = find(voice);
  if (!v) return;
  // Halt before letting go of the clip: this may be the last reference, and the chunk goes with
  // it.
  Mix_HaltChannel(voice);
  Mix_UnregisterAllEffects(voice);
  v->clip.reset();
  v->open = false;
}

int SdlAudioDevice::openVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](auto& v) { return v->open; }));
}

bool SdlAudioDevice::play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop) {
  Voice* v = find(voice);
  if (!v || !clip) return false;
  auto* chunk = clip->device() == this ? dynamic_cast<SdlChunk*>(clip->payload()) : nullptr;
  // The inner pointer is null once the chunk has been released.
  if (!chunk || !chunk->chunk) {
    Log::error("audio: clip \"{}\" was not loaded by this audio device", clip->path());
    return false;
  }
  // Halting runs the channel's end synchronously (and drops its effects), so no count of the
  // previous play can arrive after the counter is reset.
  Mix_HaltChannel(voice);
  Mix_UnregisterAllEffects(voice);
  v->mixedBytes.store(0, std::memory_order_relaxed);
  v->clip = clip;
  Mix_RegisterEffect(voice, countMixedBytes, nullptr, &v->mixedBytes);
  if (Mix_PlayChannel(voice, chunk->chunk, loop ? -1 : 0) < 0) {
    Log::error("audio: cannot play \"{}\": {}", clip->path(), Mix_GetError());
    Mix_UnregisterAllEffects(voice);
    v->clip.reset();
    return false;
  }
  return true;
}

// The clip and the byte count stay until the next play, so the played time still reads as it was
// at the stop.
void SdlAudioDevice::stop(int voice) {
  if (!find(voice)) return;
  Mix_HaltChannel(voice);
  Mix_UnregisterAllEffects(voice);
}

void SdlAudioDevice::pause(int voice) {
  if (find(voice)) Mix_Pause(voice);
}

void SdlAudioDevice::resume(int voice) {
  if (find(voice)) Mix_Resume(voice);
}

void SdlAudioDevice::setGain(int voice, float gain) {
  if (!find(voice)) return;
  // Gain is stored in whole steps of 1/128, so reading it back may differ slightly: 0.3 becomes
  // 38, which reads as about 0.297.
  Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

float SdlAudioDevice::gain(int voice) const {
  if (!find(voice)) return 0.0f;
  return static_cast<float>(Mix_Volume(voice, -1)) / MIX_MAX_VOLUME;
}

// The mixer counts a paused channel as playing, so this stays true during a pause.
bool SdlAudioDevice::sounding(int voice) const { return find(voice) && Mix_Playing(voice) != 0; }

// Not wrapped for loops: a 2 second clip that has looped for 5 seconds gives about 5.
double SdlAudioDevice::playedSeconds(int voice) const {
  Voice* v = find(voice);
  if (!v || bytesPerSecond_ <= 0) return 0.0;
  return static_cast<double>(v->mixedBytes.load(std::memory_order_relaxed)) / bytesPerSecond_;
}

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice(const SdlAudioConfig& config) {
  std::string error;
  if (auto device = SdlAudioDevice::open(config, error)) return device;
  Log::warning("audio: cannot open the audio device ({}); the game runs silent", error);
  return std::make_unique<NullAudioDevice>(/*silent=*/true);
}

}  // namespace eng
