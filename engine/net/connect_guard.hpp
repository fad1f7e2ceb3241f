#pragma once
#include <vector>

#include "engine/net/address.hpp"

namespace eng {

// The addresses that a run's web requests may connect to. A client with a guard checks the
// address of every connection it opens, the first and each redirect's alike, before a byte is
// sent; a name is judged by what it resolved to, not by how it reads.
class ConnectGuard {
 public:
  // Only this machine: 127.0.0.0/8, ::1 and IPv4 loopback mapped into IPv6.
  static ConnectGuard loopbackOnly();

  // Refuses `address` as well, loopback or not: tests stand a host outside this machine in with
  // a loopback address of their own (127.0.0.2), so that a refusal can be shown without ever
  // sending anything off the machine. An IPv4 address also refuses its IPv6-mapped form.
  ConnectGuard& refuse(const IpAddress& address);

  bool accepts(const IpAddress& address) const;

 private:
  std::vector<IpAddress> refused_;
};

}  // namespace eng
