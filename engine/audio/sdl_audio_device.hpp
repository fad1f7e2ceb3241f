#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace eng {

struct SdlAudioConfig {
  int frequency = 44100;
  int channels = 2;
  int chunkFrames = 1024;  // sample frames per mixing pass: about 23 ms at 44.1 kHz
  // The SDL audio driver to use ("pulseaudio", "alsa", "dummy", ...); empty: SDL's own choice,
  // which SDL_AUDIODRIVER in the environment steers.
  std::string driver;
};

// Opens the audio device through SDL2_mixer: every clip is decoded whole into a chunk (WAV, Ogg
// Vorbis, MP3 and the others that Debian's SDL2_mixer decodes), and each voice is a mixer channel,
// so any number of loops (two music tracks, say) play at once. Mixing runs on SDL's audio
// thread; everything else stays on the caller's.
//
// When the device cannot be opened (no sound card, no sound server, no such driver, or another
// SDL audio device of ours still open) this logs one warning and returns the silent back end
// instead: a NullAudioDevice named "silent", so the game runs on without sound and its clips still
// have their lengths.
std::unique_ptr<AudioDevice> openSdlAudioDevice(const SdlAudioConfig& config = {});

}  // namespace eng
