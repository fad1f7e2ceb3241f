#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post };

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

// One web request, built with designated initialisers: only what differs from the defaults shows.
//   HttpRequest{.method = HttpMethod::Post, .url = u, .headers = {{"Content-Type", "text/plain"}},
//               .body = text, .timeout = std::chrono::seconds(15)}
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;  // sent with POST; a GET sends none
  // Time-outs of real time (the network does not follow the game's clocks); zero leaves the
  // library's own: 300 s to connect, no limit on the whole request.
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds timeout{0};  // the whole request, connecting included
  bool followRedirects = true;
};

// Why a request ended without a complete response.
enum class HttpError {
  None,             // a complete response arrived, whatever its status
  ConnectFailed,    // refused, or the address cannot be reached
  TimedOut,         // the connect time-out or the total time-out passed
  NameNotResolved,  // the host name has no address
  ConnectionLost,   // the peer closed or reset the connection before the response was complete
  Cancelled,        // aborted by the caller or its cancellation token
  Refused,          // the client's connect guard refused the address (of the first hop or a redirect)
  Other,            // anything else (bad address, TLS failure, ...): see the error text
};

struct HttpResponse {
  HttpError error = HttpError::None;
  // The transport's own words when `error` is set ("Connection refused", "Operation timed out after
  // 200 milliseconds ..."); empty otherwise.
  std::string errorText;
  // The status of the last response received (after redirects); 0 when none arrived. A request that
  // failed after its status line keeps the status and the part of the body that came.
  long status = 0;
  std::vector<HttpHeader> headers;  // in the order received, of the last response
  std::string body;

  // A complete response arrived (an HTTP error status is still a response).
  bool completed() const { return error == HttpError::None; }
  bool succeeded() const { return completed() && status >= 200 && status < 300; }
  bool isHttpError() const { return completed() && status >= 400; }
  bool cancelled() const { return error == HttpError::Cancelled; }
  // The first header of that name, compared without regard to case.
  std::optional<std::string_view> header(std::string_view name) const;
};

const char* toString(HttpError error);

}  // namespace eng
