#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/files.hpp"

namespace eng::io {

// The read-only files shipped with the program: everything under <root>/assets/. Paths are
// relative to that folder with '/' between parts ("Asset/Configs/Tasks.json"); a path that is
// absolute or climbs out with ".." is refused, so a name from data cannot reach other files.
class StreamingAssets {
 public:
  explicit StreamingAssets(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path folder() const { return root_ / "assets"; }

  // The full path of an asset, or empty when the relative path is refused.
  std::filesystem::path pathOf(std::string_view relative) const;
  bool exists(std::string_view relative) const;
  FileRead read(std::string_view relative, std::size_t maxBytes = kDefaultMaxFileBytes) const;

 private:
  std::filesystem::path root_;
};

}  // namespace eng::io
