#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/io/files.hpp"

namespace eng {
class Engine;
}

namespace eng::io {

// The file work of one save as the writer does it. Tests put a failing or gated disk in its
// place; everything here may run on the writer's thread, so nothing of it logs.
class SaveDisk {
 public:
  virtual ~SaveDisk() = default;
  // Creates the file's folder when missing and replaces the file atomically (writeFileAtomic),
  // leaving the folder's flush to `later`.
  virtual IoStatus replace(const std::filesystem::path& path, std::string_view bytes, FolderFlushes& later);
  // Flushes the folders the renames so far went into.
  virtual IoStatus flushFolders(FolderFlushes& later);
};

// What the writer has done, for benchmarks and tests.
struct SaveWriterStats {
  std::uint64_t submitted = 0;  // saves handed in
  std::uint64_t writes = 0;     // files the disk was asked to replace (coalesced saves are one)
  std::uint64_t refused = 0;    // of those, the ones that failed
  std::uint64_t rounds = 0;     // rounds of writes, each ending with one flush per folder
  std::uint64_t waits = 0;      // calls of flush or drop that had to wait for the disk
  double waitSeconds = 0;       // the time those calls waited
};

enum class SaveWriterMode {
  Thread,  // a thread of the writer's own does the file work
  Inline,  // submit does the file work at once on the caller's thread (programs without the
           // engine's writer: tools, small tests); a frame's folder flushes wait for its end
  Manual,  // nothing is written until writeQueued: a test drives every round itself
};

struct SaveWriterOptions {
  SaveWriterMode mode = SaveWriterMode::Thread;
  std::shared_ptr<SaveDisk> disk;  // default: the real disk
};

// Writes saved files off the frame thread. The frame thread hands in the finished bytes of a
// file; the writer replaces the file with them as writeFileAtomic does (a temporary file in the
// same folder, flushed, renamed over the old one, the folder flushed), so a kill at any moment
// leaves each file old or new, never a mix, and loses at most what was not yet written.
//
// - The latest bytes of a file win: a save handed in while an earlier one of the same file still
//   waits replaces it, so a file changed every frame is written as often as the disk allows.
// - At most one write of a file is under way at a time, and a file's writes happen in the order
//   they were handed in.
// - Until a file's latest bytes are on the disk, `unwritten` returns them, so the program reads
//   what it saved last, not what the disk still holds.
// - Outcomes come back to the thread that calls `deliver` (the frame thread): a file whose save
//   is refused (a full disk, a folder in its place) is logged once, as an error, and not again
//   until a save of it succeeds, which is logged once as well.
//
// Every call but the worker's own is made on one thread, the frame's.
class SaveWriter {
 public:
  using Mode = SaveWriterMode;
  using Options = SaveWriterOptions;
  // A save's outcome, on the frame thread; superseded saves get none.
  using Done = std::function<void(const IoStatus&)>;

  SaveWriter();
  explicit SaveWriter(Options options);
  // Writes what is still queued and delivers every outcome before it goes.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // The engine's writer (delivering each frame, waiting at focus loss, pause and shutdown), or
  // null when the program installed none.
  static std::shared_ptr<SaveWriter> find(Engine& engine);
  // Installs a threaded writer in the engine (before the first frame) and returns it.
  static std::shared_ptr<SaveWriter> install(Engine& engine, Options options = {});

  // Hands in the next content of `path`; `name` is what the log calls it (default: the file's
  // name). Inline: the outcome of the write. Otherwise success: the outcome comes through `done`
  // and the log at a later `deliver`.
  IoStatus submit(std::filesystem::path path, std::string bytes, std::string name = {}, Done done = {});
  // The latest bytes handed in for `path` that may not be on the disk yet; none when the disk
  // holds them (or the write was refused, which leaves the disk as it was).
  std::optional<std::string> unwritten(const std::filesystem::path& path) const;
  // A save of `path` refused before it reached the writer (its bytes could not be made); logged
  // by the same rule as the writer's own refusals.
  void refuse(const std::filesystem::path& path, std::string_view name, std::string_view why);
  // Forgets a save of `path` that has not begun and waits for one under way (a delete that
  // follows must not be undone by a late write).
  void drop(const std::filesystem::path& path);
  // Waits until everything handed in so far is written or refused, then delivers.
  void flush();
  // Logs and reports the outcomes that came back since the last call.
  void deliver();
  // Manual: does one round of the file work on the caller's thread; the number of files written
  // (0 in the other modes, whose rounds are not the caller's).
  std::size_t writeQueued();

  Mode mode() const { return mode_; }
  SaveWriterStats stats() const;

 private:
  struct Job {
    std::filesystem::path path;
    std::shared_ptr<const std::string> bytes;
    std::string name;
    Done done;
  };
  struct Outcome {
    std::filesystem::path path;  // the file, or empty for the flush of a round's folders
    std::string name;
    IoStatus status;
    Done done;
  };

  void startThread();
  void work();
  // One round: every queued job, then one flush per folder. Entered and left with the lock held.
  std::size_t writeRound(std::unique_lock<std::mutex>& lock);
  void waitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done);
  void note(const Outcome& o);
  void flushInlineFolders();

  const Mode mode_;
  std::shared_ptr<SaveDisk> disk_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // work was queued, or the writer is to stop
  std::condition_variable idle_;  // a round ended
  std::vector<Job> queued_;       // in the order files were first handed in
  std::vector<Job> inFlight_;     // the round under way
  std::vector<Outcome> outcomes_;
  SaveWriterStats stats_;
  bool stop_ = false;
  std::thread worker_;

  // Frame thread only.
  std::set<std::string> refusedFiles_;  // files whose latest save was refused, logged once
  bool folderFlushFailing_ = false;      // the latest folder flush failed, logged once
  FolderFlushes inlineFolders_;  // Inline: the folders of this frame's renames
};

}  // namespace eng::io
