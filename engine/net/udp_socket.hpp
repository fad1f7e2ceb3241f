#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/address.hpp"

namespace eng {

// The outcome of a socket call: empty error text when it worked.
struct NetStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

struct Datagram {
  std::vector<std::uint8_t> data;
  Endpoint from;
};

struct UdpReceive {
  // None when nothing is waiting or receiving failed.
  std::optional<Datagram> datagram;
  // Why receiving failed, for example a refusal reported for the connected peer; empty otherwise.
  std::string error;
  bool failed() const { return !error.empty(); }
};

// A non-blocking UDP socket: nothing it does waits, so the frame loop can poll it. Closed by its
// destructor. Main-thread use only, like the rest of the game.
class UdpSocket {
 public:
  UdpSocket() = default;  // closed
  ~UdpSocket();
  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Opens an unbound socket of the family (closing any open one); the first send binds it to a
  // free port. IPv6 sockets carry IPv6 only.
  NetStatus open(AddressFamily family);
  // Opens a socket bound to `local`; port 0 lets the system pick a free one.
  NetStatus bind(const Endpoint& local);
  // Fixes the peer of an open socket: `send` goes there, datagrams from elsewhere are dropped, and a
  // peer that refuses (no one listening at its port) shows up as a failed receive.
  NetStatus connect(const Endpoint& remote);

  NetStatus sendTo(const Endpoint& to, std::span<const std::uint8_t> data);
  NetStatus send(std::span<const std::uint8_t> data);
  // Takes the next waiting datagram, if any, without waiting for one.
  UdpReceive receive();
  // The size of the next waiting datagram; 0 when none waits (or when the next one is empty:
  // waitReadable(0ms) tells those apart).
  std::size_t pendingBytes() const;
  // Blocks up to `max` until a datagram or an error waits; for tools and tests, never the frame loop.
  bool waitReadable(std::chrono::milliseconds max) const;

  bool isOpen() const { return fd_ >= 0; }
  std::optional<AddressFamily> family() const;
  std::optional<Endpoint> localEndpoint() const;
  void close();

 private:
  int fd_ = -1;
  AddressFamily family_ = AddressFamily::IPv4;
};

}  // namespace eng
