/*
 * Parses URLs with libcurl and decides whether they name this machine. Parsing yields an owned
 * handle or null, and single components are read from it as text. The URL check looks at the
 * scheme first, then hands the parsed host to the host check, which compares text and numeric
 * addresses but looks up no names. A step that fails gives no host or false, so an unreadable URL
 * counts as not loopback.
 */
#include "engine/net/loopback.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/net/address.hpp"

namespace eng {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;
using Text = std::unique_ptr<char, TextDeleter>;

// The parsed URL; none when libcurl refuses it.
Url parse(std::string_view text) {
  // The C interface wants a terminated text, and a zero byte inside would cut it short.
  if (text.find('\0') != std::string_view::npos) return nullptr;
  Url url(curl_url());
  if (!url) return nullptr;
  const std::string terminated(text);
  if (curl_url_set(url.get(), CURLUPART_URL, terminated.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK) return nullptr;
  return url;
}

std::optional<std::string> part(const Url& url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url.get(), which, &raw, 0) != CURLUE_OK || !raw) return std::nullopt;
  // Owned before the copy, so libcurl's text is freed even if building the string throws.
  Text owned(raw);
  return std::string(owned.get());
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<std::string> urlHost(std::string_view text) {
  const Url url = parse(text);
  if (!url) return std::nullopt;
  auto host = part(url, CURLUPART_HOST);
  if (!host || host->empty()) return std::nullopt;
  // "[::1]" has 5 characters, so substr(1, 3) leaves "::1".
  if (host->size() >= 2 && host->front() == '[' && host->back() == ']') *host = host->substr(1, host->size() - 2);
  return host;
}

bool isLoopbackHost(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty()) return false;
  if (lower(host) == "localhost") return true;
  const auto address = IpAddress::parse(host);
  return address && address->isLoopback();
}

bool isLoopbackUrl(std::string_view text) {
  const Url url = parse(text);
  if (!url) return false;
  const auto scheme = part(url, CURLUPART_SCHEME);
  if (!scheme || (lower(*scheme) != "http" && lower(*scheme) != "https")) return false;
  const auto host = urlHost(text);
  return host && isLoopbackHost(*host);
}

}  // namespace eng
