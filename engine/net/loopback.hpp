#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The guard that keeps headless runs and tests on this machine.

// The host of a URL as libcurl, which makes the requests, reads it: user names, passwords, ports
// and paths are taken apart by its URL parser, numeric IPv4 forms come back dotted ("127.1" ->
// "127.0.0.1") and IPv6 addresses without their brackets. None when the URL does not parse or has
// no host. A URL without a scheme is read as libcurl reads one (http).
std::optional<std::string> urlHost(std::string_view url);

// True for "localhost" (in any case) and for numeric loopback addresses: 127.0.0.0/8, ::1 and
// IPv4 loopback mapped into IPv6, with or without brackets. Any other name is not loopback, even
// one that starts with "127." or resolves there today.
bool isLoopbackHost(std::string_view host);

// True when the URL is http or https and its parsed host is loopback.
bool isLoopbackUrl(std::string_view url);

}  // namespace eng
