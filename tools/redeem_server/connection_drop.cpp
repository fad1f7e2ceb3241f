/*
 * Finds one accepted TCP connection among the process's own descriptors by walking /proc/self/fd
 * and comparing port numbers, then puts /dev/null in its place. It relies on Linux for both the
 * directory and dup3. The walk stops at the first match, and the directory is closed before any
 * descriptor is swapped.
 */
#include "tools/redeem_server/connection_drop.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace redeem {

namespace {

std::optional<int> portOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return std::nullopt;
}

bool connects(int fd, int localPort, int remotePort) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  sockaddr_storage local{};
  sockaddr_storage peer{};
  socklen_t localLen = sizeof local;
  socklen_t peerLen = sizeof peer;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) return false;
  // A listening socket has no peer, so this call fails for it and the server's listener on the
  // same local port is passed over.
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) return false;
  // Both ends must match: a loopback client in the same process holds the mirror image.
  return portOf(local) == localPort && portOf(peer) == remotePort;
}

}  // namespace

bool dropConnection(int localPort, int remotePort) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return false;
  const int dirFd = dirfd(dir);
  int found = -1;
  while (const dirent* entry = readdir(dir)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", which are not numbers, and the descriptor this walk itself has open.
    if (end == entry->d_name || *end != '\0' || fd == dirFd) continue;
    if (connects(static_cast<int>(fd), localPort, remotePort)) {
      found = static_cast<int>(fd);
      break;
    }
  }
  closedir(dir);
  if (found < 0) return false;
  const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) return false;
  // One call closes the socket and reuses its number, so no other thread can be given that number
  // in between.
  const bool swapped = dup3(nothing, found, O_CLOEXEC) == found;
  close(nothing);
  return swapped;
}

}  // namespace redeem
