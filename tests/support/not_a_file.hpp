#pragma once
// Things that can stand where the program expects a regular file, none of which it may read or
// wait on: a FIFO without a writer (opening it for reading the usual way blocks for good), a
// folder and a Unix socket (which cannot be opened at all).
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace test_support {

enum class NotAFile { Fifo, Folder, Socket };

inline const char* toString(NotAFile kind) {
  switch (kind) {
    case NotAFile::Fifo: return "a FIFO";
    case NotAFile::Folder: return "a folder";
    case NotAFile::Socket: return "a socket";
  }
  return "?";
}

inline constexpr NotAFile kNotAFileKinds[] = {NotAFile::Fifo, NotAFile::Folder, NotAFile::Socket};

// Replaces whatever is at `path` with `kind`; false when it could not be made.
inline bool putInPlace(const std::filesystem::path& path, NotAFile kind) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path.parent_path(), ec);
  switch (kind) {
    case NotAFile::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case NotAFile::Folder: return std::filesystem::create_directory(path, ec);
    case NotAFile::Socket: {
      sockaddr_un sa{};
      sa.sun_family = AF_UNIX;
      const std::string p = path.string();
      if (p.size() >= sizeof sa.sun_path) return false;
      std::memcpy(sa.sun_path, p.c_str(), p.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return false;
      // The socket's file stays after the descriptor closes; nothing listens behind it.
      const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
      ::close(fd);
      return bound;
    }
  }
  return false;
}

}  // namespace test_support
