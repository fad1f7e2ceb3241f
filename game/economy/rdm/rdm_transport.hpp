#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/http_request.hpp"

namespace eng {
class Component;
}

namespace game {

// Failure codes of the redeem client besides HTTP status codes (0: no response at all).
inline constexpr std::int64_t kRdmRefused = -1;          // the server said no ("isSuccess" false)
inline constexpr std::int64_t kRdmUnreadableReply = -2;  // a reply that does not decipher or read
inline constexpr std::int64_t kRdmBusy = -3;             // a cash-out is already on its way
inline constexpr std::int64_t kRdmNotOpen = -4;          // the client is not open
inline constexpr std::int64_t kRdmBalanceTooLow = -5;    // the balance does not cover the item
inline constexpr std::int64_t kRdmCannotEncipher = -6;   // no usable body key

// The redeem client's HTTP traffic on the engine's web requests. Every request ends in exactly one
// of its two callbacks, on the main thread, while the component that owns it lives; a request
// whose owner is destroyed (or whose engine shuts down) is stopped and calls back nothing.
class RdmTransport {
 public:
  using SuccessDelegate = std::function<void(const std::string& text)>;
  using FailDelegate = std::function<void(std::int64_t code, const std::string& message)>;

  static constexpr int kGetTimeoutMs = 5000;
  static constexpr int kPostTimeoutMs = 15000;

  // The requests as they leave the device: method, header and time-out belong to the protocol.
  static eng::HttpRequest GetRequest(const std::string& url);
  static eng::HttpRequest PostRequest(const std::string& url, std::string cipherBody);

  // A plain GET (replies are not enciphered). Failures are always logged.
  static void HttpGET(eng::Component& owner, const std::string& url, SuccessDelegate success, FailDelegate fail);
  // An enciphered POST of JSON text. An HTTP error, a network error and a reply that does not
  // decipher all reach `fail`; `success` gets the deciphered text.
  static void HttpPostJson(eng::Component& owner, const std::string& url, const std::string& json,
                           const std::string& key, SuccessDelegate success, FailDelegate fail);
};

}  // namespace game
