#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kill_soak {

// What a data folder holds after a kill, judged by the game's own readers.
struct FolderCheck {
  std::size_t readable = 0;           // saved files that read as what they are
  std::vector<std::string> failures;  // "<file>: <why>" for each saved file that does not
  std::size_t temporaries = 0;        // temporary files of saves that were cut short
  std::size_t damagedCopies = 0;      // files that a start moved aside as damaged
  bool ok() const { return failures.empty() && damagedCopies == 0; }
};

// Reads every file directly in `folder`: the seven game records (JSON record files), the
// settings record "ExtraEntity" (binary), the preference store and the redeem cache. A file of
// another name is neither counted nor judged.
FolderCheck checkDataFolder(const std::filesystem::path& folder);

}  // namespace kill_soak
