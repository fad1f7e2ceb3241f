/*
 * Wraps one non-blocking UDP descriptor and turns failed system calls into error texts. A
 * descriptor of -1 means closed, and operations that need a socket check for it first. Opening or
 * binding replaces the current socket, while connecting and sending need one that is already open.
 * Addresses pass through the conversion helpers on their way to and from the system.
 */
#include "engine/net/udp_socket.hpp"

#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/net/socket_address.hpp"

namespace eng {
namespace {

// Larger than any UDP payload (65507 bytes over IPv4), so nothing is cut short.
constexpr std::size_t kMaxDatagram = 65536;

// Takes the error number by value, so a caller can save errno before a later call changes it.
NetStatus osError(const char* what, int err) { return NetStatus{std::string(what) + ": " + std::strerror(err)}; }

bool wouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace

UdpSocket::~UdpSocket() { close(); }

// Leaves the source at -1, so its destructor closes nothing.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), family_(other.family_) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  // Without this test, moving a socket onto itself would close its descriptor.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    family_ = other.family_;
  }
  return *this;
}

NetStatus UdpSocket::open(AddressFamily family) {
  close();
  // Setting the flags at creation leaves no moment in which the socket blocks or a newly started
  // program could inherit it.
  const int fd = ::socket(net_detail::toNativeFamily(family), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd < 0) return osError("socket", errno);
  // The option must be set before the socket is bound; bind goes through open, which keeps that
  // order.
  if (family == AddressFamily::IPv6) {
    // Dual-stack behaviour differs between systems; one family per socket is the same everywhere.
    int on = 1;
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  }
  fd_ = fd;
  family_ = family;
  return {};
}

NetStatus UdpSocket::bind(const Endpoint& local) {
  if (auto st = open(local.address.family()); !st) return st;
  sockaddr_storage sa;
  const socklen_t len = net_detail::toSockaddr(local, sa);
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), len) != 0) {
    // Saved first because closing may overwrite errno. After a failed bind the object is closed,
    // even if it held an open socket before.
    const int err = errno;
    close();
    return osError("bind", err);
  }
  return {};
}

NetStatus UdpSocket::connect(const Endpoint& remote) {
  if (!isOpen()) return NetStatus{"connect: socket is not open"};
  sockaddr_storage sa;
  const socklen_t len = net_detail::toSockaddr(remote, sa);
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), len) != 0) return osError("connect", errno);
  return {};
}

NetStatus UdpSocket::sendTo(const Endpoint& to, std::span<const std::uint8_t> data) {
  if (!isOpen()) return NetStatus{"send: socket is not open"};
  sockaddr_storage sa;
  const socklen_t len = net_detail::toSockaddr(to, sa);
  // A datagram goes out whole or not at all, so a count of zero or more is success. A full send
  // buffer is reported as an error.
  const ssize_t n = ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), len);
  if (n < 0) return osError("send", errno);
  return {};
}

NetStatus UdpSocket::send(std::span<const std::uint8_t> data) {
  if (!isOpen()) return NetStatus{"send: socket is not open"};
  const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
  if (n < 0) return osError("send", errno);
  return {};
}

UdpReceive UdpSocket::receive() {
  UdpReceive out;
  if (!isOpen()) {
    out.error = "receive: socket is not open";
    return out;
  }
  std::vector<std::uint8_t> buf(kMaxDatagram);
  sockaddr_storage from;
  socklen_t fromLen = sizeof from;
  const ssize_t n = ::recvfrom(fd_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
  if (n < 0) {
    // Having nothing to read is no failure: both the datagram and the error stay empty.
    if (!wouldBlock(errno)) out.error = osError("receive", errno).error;
    return out;
  }
  // A count of 0 is a valid empty datagram and is still delivered, unlike on a stream, where it
  // would mean the end.
  buf.resize(static_cast<std::size_t>(n));
  Datagram d;
  d.data = std::move(buf);
  // If the sender's address cannot be converted, the data is still delivered with a default
  // endpoint.
  if (auto ep = net_detail::fromSockaddr(reinterpret_cast<const sockaddr*>(&from), fromLen)) d.from = *ep;
  out.datagram = std::move(d);
  return out;
}

std::size_t UdpSocket::pendingBytes() const {
  if (!isOpen()) return 0;
  int n = 0;
  if (::ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
  return static_cast<std::size_t>(n);
}

bool UdpSocket::waitReadable(std::chrono::milliseconds max) const {
  if (!isOpen()) return false;
  pollfd p{fd_, POLLIN, 0};
  const int r = ::poll(&p, 1, static_cast<int>(max.count()));
  // Poll also reports a waiting socket error, so receive can then fetch it. A time-out gives 0 and
  // a failed or interrupted wait gives -1; both return false.
  return r > 0;
}

std::optional<AddressFamily> UdpSocket::family() const {
  // The stored family outlives closing, so it counts only while the socket is open.
  if (!isOpen()) return std::nullopt;
  return family_;
}

std::optional<Endpoint> UdpSocket::localEndpoint() const {
  if (!isOpen()) return std::nullopt;
  sockaddr_storage sa;
  // In and out: the room available before the call, the address's real length after it.
  socklen_t len = sizeof sa;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return std::nullopt;
  return net_detail::fromSockaddr(reinterpret_cast<const sockaddr*>(&sa), len);
}

void UdpSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting to -1 makes a second close, such as the destructor's, do nothing.
  fd_ = -1;
}

}  // namespace eng
