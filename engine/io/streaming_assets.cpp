/*
 * Turns a relative asset name into a path under the assets folder; the existence check and the
 * read both go through that step, so a refused name never reaches the disk.
 */
#include "engine/io/streaming_assets.hpp"

namespace eng::io {

std::filesystem::path StreamingAssets::pathOf(std::string_view relative) const {
  const std::filesystem::path rel(relative);
  if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return {};
  // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") return {};
  return folder() / rel;
}

bool StreamingAssets::exists(std::string_view relative) const {
  const auto p = pathOf(relative);
  return !p.empty() && isRegularFile(p);
}

FileRead StreamingAssets::read(std::string_view relative, std::size_t maxBytes) const {
  const auto p = pathOf(relative);
  if (p.empty()) {
    FileRead r;
    r.status = FileRead::Status::NotFound;
    r.error = "asset path refused: \"" + std::string(relative) + "\"";
    return r;
  }
  return readWholeFile(p, maxBytes);
}

}  // namespace eng::io
