#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kill_soak {

struct SoakOptions {
  std::filesystem::path game;        // the desktop program; its headless start is "the next start"
  std::filesystem::path self;        // this program, for the save loop
  std::filesystem::path dataFolder;  // one folder for the whole soak
  int kills = 40;
  std::uint64_t seed = 1;
  // The process that is killed: the save loop (every kill lands in or between saves), or the game
  // itself, headless, killed after a random wait of up to `maxWaitMs`.
  bool killGame = false;
  int maxWaitMs = 600;
};

struct SoakResult {
  int kills = 0;
  int killsLeavingTemporaries = 0;
  std::size_t temporariesLeft = 0;    // by all kills together
  std::size_t mostTemporaries = 0;    // in the folder after one kill
  std::size_t filesChecked = 0;       // file reads after kills and after next starts, all readable
  int nextStarts = 0;
  std::vector<std::string> failures;  // empty when the soak passed
};

// Kills, then checks every file of the folder, then runs the next start (the game headless with
// --seconds 0) and checks again: each file readable, no file moved aside as damaged, no
// temporary file left, the start's log free of damage.
SoakResult runSoak(const SoakOptions& options);

}  // namespace kill_soak
