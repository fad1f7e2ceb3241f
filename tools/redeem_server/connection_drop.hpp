#pragma once

namespace redeem {

// Closes the server side of the accepted TCP connection between the two ports without sending
// anything on it, from inside that connection's request handler. The HTTP library offers no way
// to abandon a request, so the socket's descriptor is swapped for /dev/null: the library then
// writes its reply into nothing and closes the stand-in, while the peer sees the connection end
// before any byte of a reply. False when no such connection is found.
bool dropConnection(int localPort, int remotePort);

}  // namespace redeem
