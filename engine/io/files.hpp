#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::io {

// Success, or what went wrong (with the path and the system's reason).
struct IoStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

// Folders into which files were renamed whose flush is still to come: a caller writing several
// files at one moment (the records of one frame) lets each folder be flushed once for all.
class FolderFlushes {
 public:
  void add(const std::filesystem::path& folder);
  bool empty() const { return folders_.empty(); }
  // Flushes each folder once and forgets them. On failure the files are in place, only whether
  // their renames outlast a power loss is in doubt; the reason names every folder that failed.
  // Nothing is logged here, so that a thread other than the frame's may call it.
  IoStatus flush();

 private:
  std::vector<std::filesystem::path> folders_;
};

// Replaces the file at `path` with `bytes` so that a crash or power loss at any moment leaves
// either the old file or the new one, never a mix: the bytes go to a temporary file in the same
// folder (".<name>.tmp-XXXXXX"), which is flushed to disk and renamed over the old file, and then
// the folder itself is flushed so the rename lasts. On failure the old file is untouched, the
// temporary file is removed and the reason is returned. The folder must exist. A regular file
// that already holds exactly `bytes` is left alone (nothing is written, and that is success).
// With `later`, the folder's flush is left to it (added there once the rename is done).
IoStatus writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, FolderFlushes* later = nullptr);

// True for a name that writeFileAtomic gives its temporary files.
bool isSaveTemporaryName(std::string_view fileName);

// Removes the temporary files that saves killed part-way left directly in `folder` (the files
// they were to replace are whole, old or new). Only one program may use the folder while this
// runs, since another one's save in progress would lose its temporary file. Returns how many
// were removed; each failure is logged.
std::size_t removeLeftoverTemporaries(const std::filesystem::path& folder);

struct FileRead {
  enum class Status { Ok, NotFound, NotRegularFile, TooLarge, Failed };
  Status status = Status::Failed;
  std::string bytes;
  std::string error;
  bool ok() const { return status == Status::Ok; }
};

// The whole content of a regular file (symbolic links are followed): every file the program reads
// goes through here, so that nothing in a file's place can block it. Whatever else is at the path
// (a folder, a FIFO, a socket, a device) is NotRegularFile, with an error naming what it is, and
// is never waited on; a file above `maxBytes` is TooLarge and is not read.
inline constexpr std::size_t kDefaultMaxFileBytes = 64u << 20;
FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxFileBytes);

// Why what is at the path (links followed) is no file to read, without opening it: "<path> is a
// FIFO, not a regular file; it is not read". None when a regular file or nothing is there.
std::optional<std::string> whyNotAFile(const std::filesystem::path& path);

// True when a regular file (or a link to one) is at the path.
bool isRegularFile(const std::filesystem::path& path);

// Creates the folder and its missing parents; fine when it already exists.
IoStatus createFolders(const std::filesystem::path& folder);

// Moves a damaged file out of the way, keeping its bytes for a later look: it becomes
// "<name>.damaged-<n>" in the same folder, with the smallest n not taken. Logs one warning line
// naming both paths and `reason`. Returns the new path, or empty when the move failed (also logged).
std::filesystem::path moveAside(const std::filesystem::path& path, std::string_view reason);

}  // namespace eng::io
