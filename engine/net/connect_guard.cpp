#include "engine/net/connect_guard.hpp"

#include <algorithm>
#include <array>

namespace eng {
namespace {

// The IPv4 address inside an IPv4-mapped IPv6 address (::ffff:a.b.c.d), or the address itself.
IpAddress unmapped(const IpAddress& a) {
  if (a.family() != AddressFamily::IPv6) return a;
  static constexpr std::array<std::uint8_t, 12> kMapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  const auto b = a.bytes();
  if (!std::equal(kMapped.begin(), kMapped.end(), b.begin())) return a;
  return IpAddress::v4(b[12], b[13], b[14], b[15]);
}

// Equal as addresses, whatever interface a link-local IPv6 address names.
bool same(const IpAddress& a, const IpAddress& b) {
  const auto x = a.bytes();
  const auto y = b.bytes();
  return a.family() == b.family() && std::equal(x.begin(), x.end(), y.begin(), y.end());
}

}  // namespace

ConnectGuard ConnectGuard::loopbackOnly() { return ConnectGuard{}; }

ConnectGuard& ConnectGuard::refuse(const IpAddress& address) {
  refused_.push_back(unmapped(address));
  return *this;
}

bool ConnectGuard::accepts(const IpAddress& address) const {
  if (!address.isLoopback()) return false;
  const IpAddress plain = unmapped(address);
  return std::none_of(refused_.begin(), refused_.end(), [&](const IpAddress& r) { return same(r, plain); });
}

}  // namespace eng
