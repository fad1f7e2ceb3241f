#pragma once
#include <filesystem>
#include <string_view>

namespace eng::io {

// The desktop's persistent data folder: $XDG_DATA_HOME/<app>, or ~/.local/share/<app> when that
// variable is unset, empty or not an absolute path (as the XDG base-directory rules say). The
// folder is not created here. The program decides the folder once at start-up and hands it to
// whatever keeps saved state; nothing below the program reads the environment for it.
std::filesystem::path desktopDataFolder(std::string_view appName = "tapmerge");

}  // namespace eng::io
