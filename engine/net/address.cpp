/*
 * Converts addresses between text, raw bytes and the socket structures of the system. Nearly every
 * constructor path ends in `fromBytes`, which checks the byte count and clears what the family
 * does not use, so the defaulted comparison in the header works on whole objects. Address bytes
 * stay in network order throughout; only ports change byte order, on the way into and out of a
 * sockaddr.
 */
#include "engine/net/address.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

#include "engine/net/socket_address.hpp"

namespace eng {

std::optional<IpAddress> IpAddress::parse(std::string_view text) {
  std::string s(text);  // inet_pton needs a terminated string
  std::array<std::uint8_t, 16> buf{};
  if (inet_pton(AF_INET, s.c_str(), buf.data()) == 1) return fromBytes(AddressFamily::IPv4, {buf.data(), 4});
  if (inet_pton(AF_INET6, s.c_str(), buf.data()) == 1) return fromBytes(AddressFamily::IPv6, buf);
  return std::nullopt;
}

IpAddress IpAddress::v4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  const std::uint8_t raw[4] = {a, b, c, d};
  return *fromBytes(AddressFamily::IPv4, raw);
}

IpAddress IpAddress::loopback(AddressFamily family) {
  if (family == AddressFamily::IPv4) return v4(127, 0, 0, 1);
  std::array<std::uint8_t, 16> raw{};
  raw[15] = 1;
  return *fromBytes(AddressFamily::IPv6, raw);
}

IpAddress IpAddress::any(AddressFamily family) {
  IpAddress a;
  a.family_ = family;
  return a;
}

// Gives none unless the size fits the family exactly. For IPv4 the last 12 stored bytes stay zero
// and the scope is dropped, so two equal addresses also compare equal member by member.
std::optional<IpAddress> IpAddress::fromBytes(AddressFamily family, std::span<const std::uint8_t> bytes,
                                              std::uint32_t scopeId) {
  const std::size_t want = family == AddressFamily::IPv4 ? 4 : 16;
  if (bytes.size() != want) return std::nullopt;
  IpAddress a;
  a.family_ = family;
  std::copy(bytes.begin(), bytes.end(), a.bytes_.begin());
  a.scopeId_ = family == AddressFamily::IPv6 ? scopeId : 0;
  return a;
}

std::span<const std::uint8_t> IpAddress::bytes() const {
  return {bytes_.data(), family_ == AddressFamily::IPv4 ? std::size_t{4} : std::size_t{16}};
}

// The whole 127.x.y.z block counts for IPv4, not just 127.0.0.1.
bool IpAddress::isLoopback() const {
  if (family_ == AddressFamily::IPv4) return bytes_[0] == 127;
  static constexpr std::array<std::uint8_t, 16> kLoopback6{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  if (bytes_ == kLoopback6) return true;
  // An IPv4 loopback address mapped into IPv6 (::ffff:127.x.y.z).
  static constexpr std::array<std::uint8_t, 12> kMapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  return std::equal(kMapped.begin(), kMapped.end(), bytes_.begin()) && bytes_[12] == 127;
}

std::string IpAddress::toString() const {
  char buf[INET6_ADDRSTRLEN] = {};
  const int af = family_ == AddressFamily::IPv4 ? AF_INET : AF_INET6;
  if (!inet_ntop(af, bytes_.data(), buf, sizeof buf)) return {};
  std::string s = buf;
  // The scope is appended as a number, such as "fe80::1%2".
  if (scopeId_ != 0) s += "%" + std::to_string(scopeId_);
  return s;
}

std::string Endpoint::toString() const {
  if (address.family() == AddressFamily::IPv6) return "[" + address.toString() + "]:" + std::to_string(port);
  return address.toString() + ":" + std::to_string(port);
}

namespace net_detail {

int toNativeFamily(AddressFamily family) { return family == AddressFamily::IPv4 ? AF_INET : AF_INET6; }

socklen_t toSockaddr(const Endpoint& endpoint, sockaddr_storage& out) {
  // Clearing the whole storage leaves the fields not set below, such as the IPv6 flow information,
  // at zero.
  std::memset(&out, 0, sizeof out);
  const auto bytes = endpoint.address.bytes();
  if (endpoint.address.family() == AddressFamily::IPv4) {
    auto* sin = reinterpret_cast<sockaddr_in*>(&out);
    sin->sin_family = AF_INET;
    sin->sin_port = htons(endpoint.port);
    std::memcpy(&sin->sin_addr, bytes.data(), 4);
    return sizeof(sockaddr_in);
  }
  auto* sin6 = reinterpret_cast<sockaddr_in6*>(&out);
  sin6->sin6_family = AF_INET6;
  sin6->sin6_port = htons(endpoint.port);
  sin6->sin6_scope_id = endpoint.address.scopeId();
  std::memcpy(&sin6->sin6_addr, bytes.data(), 16);
  return sizeof(sockaddr_in6);
}

std::optional<Endpoint> fromSockaddr(const sockaddr* address, socklen_t length) {
  if (!address) return std::nullopt;
  // The length is checked as well as the family, so the copy never reads past what the caller
  // supplied. Copying into a local structure also avoids relying on the alignment of `address`.
  if (address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    sockaddr_in sin;
    std::memcpy(&sin, address, sizeof sin);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&sin.sin_addr);
    return Endpoint{*IpAddress::fromBytes(AddressFamily::IPv4, {raw, 4}), ntohs(sin.sin_port)};
  }
  if (address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    sockaddr_in6 sin6;
    std::memcpy(&sin6, address, sizeof sin6);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&sin6.sin6_addr);
    return Endpoint{*IpAddress::fromBytes(AddressFamily::IPv6, {raw, 16}, sin6.sin6_scope_id), ntohs(sin6.sin6_port)};
  }
  return std::nullopt;
}

}  // namespace net_detail
}  // namespace eng
