#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

enum class AddressFamily { IPv4, IPv6 };

// An IPv4 or IPv6 address as plain bytes (network order). The default is 0.0.0.0.
class IpAddress {
 public:
  IpAddress() = default;

  // The numeric forms only ("127.0.0.1", "::1", "::ffff:10.0.0.1"); host names give none.
  static std::optional<IpAddress> parse(std::string_view text);
  static IpAddress v4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
  static IpAddress loopback(AddressFamily family);
  // The wildcard address: binding to it listens on every interface.
  static IpAddress any(AddressFamily family);
  // `bytes` holds 4 bytes for IPv4, 16 for IPv6; `scopeId` names the interface of a link-local IPv6 address.
  static std::optional<IpAddress> fromBytes(AddressFamily family, std::span<const std::uint8_t> bytes,
                                            std::uint32_t scopeId = 0);

  AddressFamily family() const { return family_; }
  // 4 bytes for IPv4, 16 for IPv6.
  std::span<const std::uint8_t> bytes() const;
  std::uint32_t scopeId() const { return scopeId_; }
  bool isLoopback() const;
  std::string toString() const;

  bool operator==(const IpAddress&) const = default;

 private:
  AddressFamily family_ = AddressFamily::IPv4;
  std::array<std::uint8_t, 16> bytes_{};
  std::uint32_t scopeId_ = 0;
};

// An address and a port: where a datagram goes to or came from.
struct Endpoint {
  IpAddress address;
  std::uint16_t port = 0;

  // "127.0.0.1:123", "[::1]:123".
  std::string toString() const;
  bool operator==(const Endpoint&) const = default;
};

}  // namespace eng
