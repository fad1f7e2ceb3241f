/*
 * Finds response headers by scanning them in order, and maps error kinds to static strings.
 */
#include "engine/net/http_request.hpp"

#include <algorithm>
#include <cctype>

namespace eng {

// The view points into `headers`, so it must not outlive this response; a header with an empty
// value gives an empty view, not none.
std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
  const auto same = [](std::string_view a, std::string_view b) {
    // Sizes are compared first because this `std::equal` reads as many characters from `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (const auto& h : headers)
    if (same(h.name, name)) return std::string_view(h.value);
  return std::nullopt;
}

const char* toString(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::ConnectFailed: return "connect failed";
    case HttpError::TimedOut: return "timed out";
    case HttpError::NameNotResolved: return "name not resolved";
    case HttpError::ConnectionLost: return "connection lost";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::Refused: return "refused by the connect guard";
    case HttpError::Other: return "other";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

}  // namespace eng
