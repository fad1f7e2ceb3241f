#pragma once
// Counts the program's fsync and rename calls, and the time the frame thread spends inside them,
// by standing in for the C library's own: a program's definitions of these names win over the
// shared library's, and these pass each call on to it. Include it in exactly one source file of a
// program. The frame thread is the one that started the program.
//
// Also here: the data folders of a run on the disk and on a memory file system, so that a report
// can hold the two runs side by side.
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace bench_support {

struct DiskCallCounts {
  std::uint64_t fsyncs = 0, renames = 0;  // every thread
  std::uint64_t frameFsyncs = 0, frameRenames = 0;
  double frameSeconds = 0;  // the frame thread's time inside them
};

class DiskCalls {
 public:
  static DiskCalls& get() {
    static DiskCalls calls;
    return calls;
  }
  DiskCallCounts counts() const {
    DiskCallCounts c;
    c.fsyncs = fsyncs_.load();
    c.renames = renames_.load();
    c.frameFsyncs = frameFsyncs_.load();
    c.frameRenames = frameRenames_.load();
    c.frameSeconds = static_cast<double>(frameNanos_.load()) * 1e-9;
    return c;
  }

  template <class Call>
  int count(bool isFsync, Call call) {
    const bool frame = std::this_thread::get_id() == frameThread_;
    (isFsync ? fsyncs_ : renames_)++;
    if (!frame) return call();
    (isFsync ? frameFsyncs_ : frameRenames_)++;
    const auto t0 = std::chrono::steady_clock::now();
    const int r = call();
    frameNanos_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    return r;
  }

 private:
  std::thread::id frameThread_ = std::this_thread::get_id();
  std::atomic<std::uint64_t> fsyncs_{0}, renames_{0}, frameFsyncs_{0}, frameRenames_{0};
  std::atomic<std::int64_t> frameNanos_{0};
};

inline DiskCallCounts operator-(const DiskCallCounts& a, const DiskCallCounts& b) {
  return {a.fsyncs - b.fsyncs, a.renames - b.renames, a.frameFsyncs - b.frameFsyncs, a.frameRenames - b.frameRenames,
          a.frameSeconds - b.frameSeconds};
}

// Made before main, so that the frame thread is the main thread.
[[maybe_unused]] inline DiskCalls& gDiskCalls = DiskCalls::get();

inline bool isMemoryFileSystem(const std::filesystem::path& folder) {
  struct statfs s{};
  constexpr long kTmpfsMagic = 0x01021994;
  return ::statfs(folder.c_str(), &s) == 0 && static_cast<long>(s.f_type) == kTmpfsMagic;
}

// A new folder for a run's saved state under `base`, removed with the object.
class RunFolder {
 public:
  explicit RunFolder(const std::filesystem::path& base) {
    std::string tmpl = (base / "tapmerge-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~RunFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Where a run "on the disk" keeps its data: $TAPMERGE_BENCH_DISK, else the first of /var/tmp, the
// system's temporary folder and the working folder that is not a memory file system.
inline std::filesystem::path diskBase() {
  if (const char* d = std::getenv("TAPMERGE_BENCH_DISK"); d && *d) return d;
  std::error_code ec;
  for (const std::filesystem::path& p : {std::filesystem::path("/var/tmp"), std::filesystem::temp_directory_path(ec),
                                         std::filesystem::current_path(ec)})
    if (!p.empty() && std::filesystem::is_directory(p, ec) && !isMemoryFileSystem(p)) return p;
  return std::filesystem::current_path(ec);
}

// Where a run "on a memory file system" keeps its data.
inline std::filesystem::path memoryBase() { return "/dev/shm"; }

}  // namespace bench_support

extern "C" int fsync(int fd) {
  using Fn = int (*)(int);
  static const Fn next = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fsync"));
  return bench_support::DiskCalls::get().count(true, [&] { return next(fd); });
}

extern "C" int rename(const char* from, const char* to) noexcept {
  using Fn = int (*)(const char*, const char*);
  static const Fn next = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "rename"));
  return bench_support::DiskCalls::get().count(false, [&] { return next(from, to); });
}
