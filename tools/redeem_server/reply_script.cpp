/*
 * Maps endpoints and faults to and from their text names and keeps a first-in, first-out queue of
 * scripted replies for each endpoint. Nothing here locks, so callers must serialize use of a
 * ReplyScript.
 */
#include "tools/redeem_server/reply_script.hpp"

namespace redeem {

namespace {
// The enumerator's value is the queue's slot, so the enumerators must stay numbered from 0 and
// below kEndpointCount.
std::size_t indexOf(Endpoint e) { return static_cast<std::size_t>(e); }
}  // namespace

std::string_view endpointPath(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::Config: return "/mulitConfigV2_1";
    case Endpoint::Submit: return "/submitV2_1";
    case Endpoint::Timestamp: return "/timestamp";
  }
  return "";
}

std::string_view endpointName(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::Config: return "config";
    case Endpoint::Submit: return "submit";
    case Endpoint::Timestamp: return "timestamp";
  }
  return "";
}

// Compares against endpointName, so the two directions cannot disagree; a new endpoint must also
// be added to this list.
std::optional<Endpoint> endpointByName(std::string_view name) {
  for (Endpoint e : {Endpoint::Config, Endpoint::Submit, Endpoint::Timestamp}) {
    if (endpointName(e) == name) return e;
  }
  return std::nullopt;
}

std::optional<ReplyFault> replyFaultByName(std::string_view name) {
  if (name == "none") return ReplyFault::None;
  if (name == "garbage") return ReplyFault::Garbage;
  if (name == "wrongKey") return ReplyFault::WrongKey;
  if (name == "drop") return ReplyFault::Drop;
  return std::nullopt;
}

void ReplyScript::push(Endpoint endpoint, const ScriptedReply& reply, int times) {
  // A count of zero or less queues nothing.
  for (int i = 0; i < times; ++i) queues_[indexOf(endpoint)].push_back(reply);
}

std::optional<ScriptedReply> ReplyScript::next(Endpoint endpoint) {
  auto& q = queues_[indexOf(endpoint)];
  if (q.empty()) return std::nullopt;
  // Moved out before the pop, which destroys the queue's element.
  ScriptedReply r = std::move(q.front());
  q.pop_front();
  return r;
}

std::size_t ReplyScript::pending(Endpoint endpoint) const { return queues_[indexOf(endpoint)].size(); }

void ReplyScript::clear() {
  for (auto& q : queues_) q.clear();
}

}  // namespace redeem
