#include "engine/io/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace eng::io {
namespace {

std::string reason(int err) { return std::strerror(err); }

constexpr std::string_view kTemporaryMark = ".tmp-";
// mkostemp replaces exactly this many 'X' with letters and digits.
constexpr std::size_t kTemporarySuffix = 6;

IoStatus failure(std::string_view what, const std::filesystem::path& path, int err) {
  return {std::string(what) + " " + path.string() + ": " + reason(err)};
}

// Closes a descriptor once, remembering the first failure.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // 0 on success, else the errno of close.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  Descriptor d(fd);
  if (::fsync(fd) != 0) return errno;
  return d.close();
}

// True when a regular file (not a link) at `path` already holds exactly `bytes`. Reads it only
// when the size matches; any doubt (an error, a file changing meanwhile) answers false.
bool holdsAlready(const std::filesystem::path& path, std::string_view bytes) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != bytes.size())
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  Descriptor d(fd);
  char buf[16384];
  std::size_t at = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return at == bytes.size();
    const auto got = static_cast<std::size_t>(n);
    if (at + got > bytes.size() || std::memcmp(buf, bytes.data() + at, got) != 0) return false;
    at += got;
  }
}

}  // namespace

void FolderFlushes::add(const std::filesystem::path& folder) {
  if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
}

IoStatus FolderFlushes::flush() {
  auto folders = std::move(folders_);
  folders_.clear();
  IoStatus status;
  for (const auto& folder : folders)
    if (int err = syncFolder(folder)) {
      if (!status.error.empty()) status.error += "; ";
      status.error += failure("cannot flush the folder", folder, err).error;
    }
  return status;
}

IoStatus writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, FolderFlushes* later) {
  if (path.filename().empty()) return {"no file name in " + path.string()};
  // The same bytes again (a record saved with nothing changed) would cost two flushes to disk
  // and leave the disk as it is.
  if (holdsAlready(path, bytes)) return {};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A hidden name beside the target: the same file system, so the rename is atomic.
  std::string tmpl = (folder / ("." + path.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return failure("cannot create a temporary file in", folder, errno);
  const std::filesystem::path tmp(name.data());
  Descriptor d(fd);
  auto abandon = [&](IoStatus status) {
    ::unlink(tmp.c_str());
    return status;
  };
  // mkostemp makes the file private to the user; saved state has no reason to be more open.
  if (int err = writeAll(fd, bytes)) return abandon(failure("cannot write", tmp, err));
  if (::fsync(fd) != 0) return abandon(failure("cannot flush", tmp, errno));
  if (int err = d.close()) return abandon(failure("cannot close", tmp, err));
  if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon(failure("cannot replace", path, errno));
  // The new file is in place; only the rename's durability is in doubt when this fails.
  if (later) {
    later->add(folder);
    return {};
  }
  if (int err = syncFolder(folder)) Log::warning("wrote {} but could not flush its folder: {}", path.string(), reason(err));
  return {};
}

bool isSaveTemporaryName(std::string_view name) {
  // "." + at least one character of the target's name + ".tmp-" + six letters or digits.
  if (name.size() < 1 + 1 + kTemporaryMark.size() + kTemporarySuffix || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kTemporarySuffix);
  const std::string_view mark = name.substr(name.size() - kTemporarySuffix - kTemporaryMark.size(), kTemporaryMark.size());
  if (mark != kTemporaryMark) return false;
  for (char c : suffix)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::size_t removeLeftoverTemporaries(const std::filesystem::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    struct stat st{};
    // Only the files themselves: a link or folder of that name is nothing a save left.
    if (!isSaveTemporaryName(p.filename().string()) || ::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(p.c_str()) == 0) ++removed;
    else Log::warning("cannot remove the leftover temporary file {}: {}", p.string(), reason(errno));
  }
  if (ec && ec != std::errc::no_such_file_or_directory)
    Log::warning("cannot look for leftover temporary files in {}: {}", folder.string(), ec.message());
  if (removed > 0) Log::info("removed {} temporary file(s) of interrupted saves in {}", removed, folder.string());
  return removed;
}

namespace {

const char* kindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

std::string notRegularText(const std::filesystem::path& path, mode_t mode) {
  return path.string() + " is " + kindOfFile(mode) + ", not a regular file; it is not read";
}

FileRead notRegular(const std::filesystem::path& path, mode_t mode) {
  FileRead r;
  r.status = FileRead::Status::NotRegularFile;
  r.error = notRegularText(path, mode);
  return r;
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead r;
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; with it the open
  // returns at once whatever is there, and the type is checked on what was opened, so nothing
  // can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    // A socket cannot be opened at all; say what is in the way rather than the bare errno.
    if (struct stat st{}; err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return notRegular(path, st.st_mode);
    r.status = (err == ENOENT || err == ENOTDIR) ? FileRead::Status::NotFound : FileRead::Status::Failed;
    r.error = failure("cannot open", path, err).error;
    return r;
  }
  Descriptor d(fd);
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    r.error = failure("cannot inspect", path, errno).error;
    return r;
  }
  if (!S_ISREG(st.st_mode)) return notRegular(path, st.st_mode);
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    r.status = FileRead::Status::TooLarge;
    r.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return r;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = failure("cannot read", path, errno).error;
      return r;
    }
    if (n == 0) break;
    // The file may grow while it is read; the bound holds all the same.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      r.status = FileRead::Status::TooLarge;
      r.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return r;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  r.status = FileRead::Status::Ok;
  r.bytes = std::move(bytes);
  return r;
}

std::optional<std::string> whyNotAFile(const std::filesystem::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return notRegularText(path, st.st_mode);
}

bool isRegularFile(const std::filesystem::path& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

IoStatus createFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return {"cannot create folder " + folder.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(folder, ec)) return {folder.string() + " exists and is not a folder"};
  return {};
}

std::filesystem::path moveAside(const std::filesystem::path& path, std::string_view why) {
  constexpr int kMaxAttempts = 1000;
  for (int n = 1; n <= kMaxAttempts; ++n) {
    std::filesystem::path target = path;
    target += ".damaged-" + std::to_string(n);
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) != 0) {
      Log::error("cannot move damaged file {} aside ({}): {}", path.string(), why, reason(errno));
      return {};
    }
    Log::warning("moved damaged file {} aside to {}: {}", path.string(), target.string(), why);
    return target;
  }
  Log::error("cannot move damaged file {} aside ({}): {} earlier copies are in the way", path.string(), why, kMaxAttempts);
  return {};
}

}  // namespace eng::io
