#pragma once
#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace redeem {

enum class Endpoint { Config, Submit, Timestamp };
inline constexpr std::size_t kEndpointCount = 3;

// "/mulitConfigV2_1", "/submitV2_1", "/timestamp".
std::string_view endpointPath(Endpoint endpoint);
// The short names used by the control routes: "config", "submit", "timestamp".
std::string_view endpointName(Endpoint endpoint);
std::optional<Endpoint> endpointByName(std::string_view name);

enum class ReplyFault {
  None,
  Garbage,   // a body that is neither Base64 of a cipher text nor JSON
  WrongKey,  // the reply enciphered under another key
  Drop,      // the connection is closed without any reply
};
std::optional<ReplyFault> replyFaultByName(std::string_view name);  // "none", "garbage", "wrongKey", "drop"

// How the server answers one request of an endpoint instead of its normal reply. A cash-out is
// acted on (recorded as a review) only when the reply is the normal one, at most delayed or held:
// a scripted status, fault, refusal or body leaves no review behind.
struct ScriptedReply {
  // Any other status is sent with a short plain-text body and the request is not acted on
  // (no review is recorded), unless `body` gives the reply text.
  int status = 200;
  ReplyFault fault = ReplyFault::None;
  // A refusal: {"isSuccess":false,"msg":...} for a cash-out, {"isSuccess":false} for the
  // configuration. The time endpoint has no refusal and ignores it.
  std::optional<std::string> refusal;
  // The plain reply text to send (enciphered where the endpoint enciphers): for example a
  // replacement configuration for one reply, or a time answer such as {"timestamp":2999}.
  std::optional<std::string> body;
  // Waits before replying; a stop of the server cuts the wait short.
  std::chrono::milliseconds delay{0};
  // Holds the reply until RedeemServer::releaseHeld (or a stop, which drops the connection), so
  // that tests can order events around a reply in flight without waiting on a clock.
  bool hold = false;
};

// Queues of scripted replies per endpoint, used in order, one per request; a request that finds
// its queue empty gets the normal reply. Not locked: the server guards it.
class ReplyScript {
public:
  void push(Endpoint endpoint, const ScriptedReply& reply, int times = 1);
  std::optional<ScriptedReply> next(Endpoint endpoint);
  std::size_t pending(Endpoint endpoint) const;
  void clear();

private:
  std::array<std::deque<ScriptedReply>, kEndpointCount> queues_;
};

}  // namespace redeem
