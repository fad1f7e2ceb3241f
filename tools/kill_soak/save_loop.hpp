#pragma once
#include <filesystem>

namespace kill_soak {

// Saves without end, through the game's own save paths, into `folder`: the game-progress record
// (JSON record file), the settings record "ExtraEntity" (binary) and the preference store, one
// round after another with changing values. After each round it writes one byte to `progressFd`,
// so that whoever kills it knows how far it came. Returns only when that byte cannot be written.
int runSaveLoop(const std::filesystem::path& folder, int progressFd);

}  // namespace kill_soak
