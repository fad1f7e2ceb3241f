#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

enum class AudioFileKind { Unknown, Wav, Ogg, Mp3 };

const char* toString(AudioFileKind kind);
// From a file's extension ("a/b/click.ogg" -> Ogg), case-insensitive; Unknown otherwise.
AudioFileKind audioFileKindFromPath(std::string_view path);

// What an audio file's headers tell without decoding it: enough for a back end that plays
// nothing to know how long each clip lasts.
struct AudioFileInfo {
  AudioFileKind kind = AudioFileKind::Unknown;
  int sampleRate = 0;
  int channels = 0;
  std::int64_t frames = 0;  // samples per channel
  double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

struct AudioProbe {
  AudioFileInfo info;
  std::string error;  // empty when the file was understood
  bool ok() const { return error.empty(); }
};

// Reads the headers of a WAV (PCM or float), Ogg (Vorbis or Opus) or MP3 file. The kind comes
// from the contents, not the name. Lengths: WAV from its data size; Ogg from the granule position
// of its last page; MP3 from the Xing/Info frame count (less the encoder's delay and padding
// when the LAME tag gives them), else by walking every frame header.
// The file is read whole through the one file reader (nothing in its place can block it); with
// `bytes`, what was read is handed back for decoding, so the file is read once.
AudioProbe probeAudioFile(const std::string& path, std::string* bytes = nullptr);
AudioProbe probeAudioBytes(std::string_view bytes);

}  // namespace eng
