#pragma once
// Conversions between our address types and the socket API's; for the module's own sources only.
#include <sys/socket.h>

#include <optional>

#include "engine/net/address.hpp"

namespace eng::net_detail {

// Fills `out` and returns the length to pass to the socket call.
socklen_t toSockaddr(const Endpoint& endpoint, sockaddr_storage& out);
std::optional<Endpoint> fromSockaddr(const sockaddr* address, socklen_t length);
int toNativeFamily(AddressFamily family);

}  // namespace eng::net_detail
