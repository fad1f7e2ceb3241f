/*
 * Turns HTTP requests under /control into calls on the RedeemServer whose library server they are
 * registered with. A script request is parsed and checked in full before anything is queued, so a
 * rejected one leaves the queues as they were. The handlers do no locking of their own, since the
 * RedeemServer methods they call take its mutex.
 */
#include "tools/redeem_server/control_routes.hpp"

#include "tools/redeem_server/redeem_server.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace redeem {

namespace {

using nlohmann::json;

// Bounds the memory one request can claim, because the queue stores a separate copy of the reply
// for each time.
constexpr int kMaxTimes = 1000;

// Writes compact ASCII-only JSON. Logged request bodies may hold bytes that are not UTF-8; the
// replace handler substitutes them where dump would otherwise throw.
void replyJson(httplib::Response& res, const json& body) {
  res.set_content(body.dump(-1, ' ', true, json::error_handler_t::replace), "application/json");
}

void replyError(httplib::Response& res, const std::string& message) {
  res.status = 400;
  res.set_content(message, "text/plain");
}

// A missing member and an explicit null both give the fallback. A member of the wrong type, such
// as "status":"200", makes get throw, which the script route answers with a 400.
template <typename T>
T optionalMember(const json& j, const char* name, T fallback) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return fallback;
  return it->get<T>();
}

// Fills `endpoint` and `times` beside the returned reply, since they say where and how often to
// queue it. They may already be changed when a later check throws, so callers should use them only
// after a normal return.
ScriptedReply scriptedReplyFrom(const json& j, Endpoint& endpoint, int& times) {
  if (!j.is_object()) throw std::invalid_argument("the script must be a JSON object");
  const auto e = endpointByName(optionalMember<std::string>(j, "endpoint", ""));
  if (!e) throw std::invalid_argument("endpoint must be \"config\", \"submit\" or \"timestamp\"");
  endpoint = *e;
  ScriptedReply reply;
  reply.status = optionalMember<int>(j, "status", 200);
  if (reply.status < 100 || reply.status > 599) throw std::invalid_argument("status must be an HTTP status");
  const auto fault = replyFaultByName(optionalMember<std::string>(j, "fault", "none"));
  if (!fault) throw std::invalid_argument("fault must be \"none\", \"garbage\", \"wrongKey\" or \"drop\"");
  reply.fault = *fault;
  if (j.contains("refusal") && !j["refusal"].is_null()) reply.refusal = j["refusal"].get<std::string>();
  if (j.contains("body") && !j["body"].is_null()) reply.body = j["body"].get<std::string>();
  const int delayMs = optionalMember<int>(j, "delayMs", 0);
  if (delayMs < 0) throw std::invalid_argument("delayMs must not be negative");
  reply.delay = std::chrono::milliseconds(delayMs);
  reply.hold = optionalMember<bool>(j, "hold", false);
  times = optionalMember<int>(j, "times", 1);
  if (times < 1 || times > kMaxTimes) throw std::invalid_argument("times must be from 1 to 1000");
  return reply;
}

}  // namespace

// The handlers keep a reference to `server`, so it must outlive the time `http` spends answering.
void addControlRoutes(httplib::Server& http, RedeemServer& server) {
  http.Post("/control/script", [&server](const httplib::Request& req, httplib::Response& res) {
    try {
      Endpoint endpoint = Endpoint::Config;
      int times = 1;
      const ScriptedReply reply = scriptedReplyFrom(json::parse(req.body), endpoint, times);
      server.script(endpoint, reply, times);
      // Counts everything still queued for the endpoint: with 2 replies waiting, a script with
      // times 3 reports 5 if no request takes one meanwhile.
      replyJson(res, {{"pending", server.pendingScripts(endpoint)}});
    } catch (const std::exception& e) {
      replyError(res, e.what());
    }
  });
  http.Post("/control/release", [&server](const httplib::Request&, httplib::Response& res) {
    server.releaseHeld();
    replyJson(res, {{"released", true}});
  });
  http.Post("/control/clear", [&server](const httplib::Request&, httplib::Response& res) {
    server.clearScripts();
    replyJson(res, {{"cleared", true}});
  });
  http.Post("/control/config", [&server](const httplib::Request& req, httplib::Response& res) {
    // The body is passed on unparsed, and text that does not read as a configuration is still
    // reported as replaced.
    server.replaceRewardConfig(req.body);
    replyJson(res, {{"replaced", true}});
  });
  http.Get("/control/requests", [&server](const httplib::Request&, httplib::Response& res) {
    json list = json::array();
    for (const ReceivedRequest& r : server.requests()) list.push_back(toJson(r));
    replyJson(res, list);
  });
  http.Get("/control/reviews", [&server](const httplib::Request&, httplib::Response& res) {
    json list = json::array();
    for (const Review& r : server.reviews()) {
      list.push_back({{"reviewId", r.reviewId}, {"timestamp", r.timestamp}, {"currency", r.currency},
                      {"itemName", r.itemName}, {"itemValue", r.itemValue}, {"amount", r.amount},
                      {"account", r.account}, {"email", r.email}});
    }
    replyJson(res, list);
  });
}

}  // namespace redeem
