/*
 * Counts and records each save write under one mutex, then passes it on to the real disk unless
 * its file is marked full. The writer's thread and the test meet at a single condition variable: a
 * write announces itself before it waits at the gate, so a test can hold, wait for the write to
 * begin, change the rules and release.
 */
#pragma once
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/save_writer.hpp"

namespace test_support {

// The real disk, with every write recorded, files that refuse their writes on demand, and a gate
// that can hold the writer inside a write until the test lets it go.
class ScriptedDisk final : public eng::io::SaveDisk {
 public:
  struct Write {
    std::string file;
    std::string bytes;
    bool operator==(const Write&) const = default;
  };

  eng::io::IoStatus replace(const std::filesystem::path& path, std::string_view bytes, eng::io::FolderFlushes& later) override {
    std::unique_lock lock(mutex_);
    const std::string file = path.filename().string();
    // Recorded before the gate and the refusal, so the log also holds writes that never reach the
    // disk.
    writes_.push_back({file, std::string(bytes)});
    if (++inside_[file] > 1) overlapped_ = true;
    ++entered_;
    changed_.notify_all();
    // Waiting gives up the mutex, so a second write of the same file can enter meanwhile and raise
    // its count to 2.
    changed_.wait(lock, [&] { return !held_; });
    --inside_[file];
    // Checked after the gate, so a fill() or heal() made during a hold decides the held write too.
    if (full_.count(file)) return {"cannot write " + path.string() + ": No space left on device"};
    // The real write runs unlocked, so the test can still query.
    lock.unlock();
    return eng::io::SaveDisk::replace(path, bytes, later);
  }
  eng::io::IoStatus flushFolders(eng::io::FolderFlushes& later) override {
    {
      std::lock_guard lock(mutex_);
      ++folderFlushes_;
    }
    return eng::io::SaveDisk::flushFolders(later);
  }

  void hold() { set([&] { held_ = true; }); }
  void release() { set([&] { held_ = false; }); }
  void fill(const std::string& file) { set([&] { full_.insert(file); }); }
  void heal(const std::string& file) { set([&] { full_.erase(file); }); }
  // Blocks until the writer has begun `n` writes in all.
  void waitForWrites(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_ >= n; });
  }
  std::vector<Write> writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  std::vector<std::string> writesOf(const std::string& file) const {
    std::vector<std::string> out;
    // Iterates over a copy; locking here as well would deadlock, since writes() takes the same
    // non-recursive mutex.
    for (const auto& w : writes())
      if (w.file == file) out.push_back(w.bytes);
    return out;
  }
  bool overlapped() const {
    std::lock_guard lock(mutex_);
    return overlapped_;
  }
  int folderFlushes() const {
    std::lock_guard lock(mutex_);
    return folderFlushes_;
  }

 private:
  template <class F>
  void set(F f) {
    {
      std::lock_guard lock(mutex_);
      f();
    }
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Write> writes_;
  std::map<std::string, int> inside_;
  std::set<std::string> full_;
  bool held_ = false;
  bool overlapped_ = false;
  int entered_ = 0;
  int folderFlushes_ = 0;
};

}  // namespace test_support
