/*
 * Builds a clip's record and derives its display name from the path.
 */
#include "engine/audio/audio_clip.hpp"

namespace eng {
namespace {
// Only the last extension goes: "a.b.ogg" gives "a.b", while ".ogg" stays whole. `name_` reads
// `path_`, so `path_` must stay declared before it.
std::string stem(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}
}  // namespace

AudioClip::AudioClip(std::string path, AudioFileInfo file, double lengthSeconds, const void* device,
                     std::unique_ptr<Payload> payload)
    : path_(std::move(path)),
      name_(stem(path_)),
      file_(file),
      length_(lengthSeconds),
      device_(device),
      payload_(std::move(payload)) {}

}  // namespace eng
