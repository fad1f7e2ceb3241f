/*
 * Answers the game's three endpoints on a loopback HTTP server, using a scripted reply where one
 * is queued. Each request is deciphered and then, under one mutex, logged, matched with its
 * script, delayed or held if asked, and composed into a reply; sending and the log line follow
 * after unlocking. The test-facing methods change or read the same state under that mutex, and one
 * condition variable wakes both waiting handlers and waiting tests. A server goes from start to
 * stop once, and stop wakes waiting handlers before joining the listener.
 */
#include "tools/redeem_server/redeem_server.hpp"

#include "tools/redeem_server/body_cipher.hpp"
#include "tools/redeem_server/connection_drop.hpp"
#include "tools/redeem_server/control_routes.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace redeem {

namespace {

using ReplyJson = nlohmann::ordered_json;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kGarbageCipherText = "%%not a redeem body%%";
constexpr const char* kGarbageTimeText = "<html>not a time</html>";

// Another valid key that differs from the real one in every character.
std::string otherKey(const std::string& key) {
  std::string other = key;
  for (char& c : other) {
    // Letters change case and digits move up by one, with 9 wrapping to 0: "aB9" becomes "Ab0".
    // The length stays the same.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    else if (c >= '0' && c <= '9') c = static_cast<char>('0' + (c - '0' + 1) % 10);
  }
  return other;
}

std::int64_t systemClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The client identifies itself with seven texts; a body without them is not a configuration
// request of the game, and the server's answer to that is a closed configuration.
bool isConfigurationRequest(const std::string& plainBody) {
  // With exceptions turned off, text that is not JSON gives a discarded value, which is not an
  // object and so fails the next check.
  const nlohmann::json body = nlohmann::json::parse(plainBody, nullptr, false);
  if (!body.is_object()) return false;
  for (const char* name : {"gameId", "system", "packageName", "deviceId", "idfa", "channel", "appVersion"}) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return false;
  }
  return true;
}

std::string closedConfiguration() { return ReplyJson{{"isSuccess", false}}.dump(); }

// Composed under the lock and copied to the HTTP response after it is released.
struct Reply {
  int status = 200;
  std::string text;
  std::string contentType = "text/plain";
  std::string note;  // for the log line
};

}  // namespace

struct RedeemServer::Impl {
  explicit Impl(ServerDefinition d)
      : def(std::move(d)), cipher(def.bodyKey), wrongCipher(otherKey(def.bodyKey)),
        config(def.rewardConfig ? *def.rewardConfig : RewardConfig::load(shippedRewardConfigPath())),
        configText(config.replyText()) {
    if (!def.clockMs) def.clockMs = systemClockMs;
  }

  // Members are initialized in the order they are declared: the ciphers and `config` read `def`,
  // and `configText` reads `config`, so these must keep their order.
  ServerDefinition def;
  BodyCipher cipher;
  BodyCipher wrongCipher;
  httplib::Server http;
  std::thread listener;
  // Set when the accept loop has returned, so that stop does not wait for a running state that
  // will not come.
  std::atomic<bool> listenEnded{false};
  int port = -1;

  // Guards the members below. It is mutable, like the condition variable, because const queries
  // lock and wait too.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool stopping = false;
  ReplyScript script;
  std::vector<ReceivedRequest> received;
  CashOutDesk desk;
  RewardConfig config;     // whose catalogue judges cash-outs
  std::string configText;  // what "/mulitConfigV2_1" serves
  // A counter rather than a flag, so that a release frees only the replies already held; one held
  // later notes the new number and waits for the next release.
  std::uint64_t releaseGeneration = 0;
  // Replies being held right now, not a running total.
  std::size_t held = 0;

  void log(const std::string& line) const {
    if (def.log) def.log(line);
  }

  void handle(Endpoint endpoint, const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest entry{endpoint, req.method, req.path, req.get_header_value("Content-Type"), req.body, std::nullopt};
    // The time request carries no enciphered body. For the others, a body that does not decipher
    // leaves this empty, and compose decides what that means.
    if (endpoint != Endpoint::Timestamp) entry.plainBody = cipher.decipher(req.body);

    std::unique_lock lock(mutex);
    received.push_back(entry);
    changed.notify_all();
    // Taken under the same lock as the log entry, so scripted replies are given out in the order
    // the requests are logged.
    const ScriptedReply plan = script.next(endpoint).value_or(ScriptedReply{});
    // Waiting gives up the mutex, so other requests go on meanwhile. Only a stop ends the delay
    // early; other notifications find the predicate false. A reply with both delay and hold waits
    // out the delay first.
    if (plan.delay.count() > 0) changed.wait_for(lock, plan.delay, [&] { return stopping; });
    if (plan.hold && !stopping) {
      const std::uint64_t generation = releaseGeneration;
      ++held;
      changed.notify_all();
      // If the counter was 4 when the hold began, the release that makes it 5 ends the wait, even
      // if this thread wakes only after further releases.
      changed.wait(lock, [&] { return stopping || releaseGeneration != generation; });
      --held;
    }
    // A stop drops whatever was waiting and also any request that arrives after it, with no review
    // recorded.
    if (stopping || plan.fault == ReplyFault::Drop) {
      lock.unlock();
      const bool dropped = dropConnection(req.local_port, req.remote_port);
      log(req.method + " " + req.path + " -> " + (dropped ? "connection dropped" : "drop failed, closing"));
      if (!dropped) {
        // Without the swap a reply will be sent, so it is at least an error that ends the
        // connection.
        res.status = 503;
        res.set_header("Connection", "close");
      }
      return;
    }
    const Reply reply = compose(endpoint, entry, plan);
    lock.unlock();
    res.status = reply.status;
    res.set_content(reply.text, reply.contentType);
    log(req.method + " " + req.path + " -> " + std::to_string(reply.status) + " " + reply.note);
  }

  // Runs under the lock: it reads the configuration and may record a review.
  Reply compose(Endpoint endpoint, const ReceivedRequest& entry, const ScriptedReply& plan) {
    // Sent as plain text without enciphering, and ahead of the garbage and wrong-key faults. With
    // a scripted body the status is kept and the body goes through the steps below, so a 503 can
    // carry an enciphered text.
    if (plan.status != 200 && !plan.body) {
      return Reply{plan.status, "scripted status " + std::to_string(plan.status), "text/plain", "scripted status"};
    }
    Reply reply;
    reply.status = plan.status;
    std::string plain;
    // The order of these branches sets the precedence: a scripted body beats a scripted refusal,
    // and both apply even to a request that did not decipher.
    if (plan.body) {
      plain = *plan.body;
      reply.note = "scripted body";
    } else if (plan.refusal && endpoint == Endpoint::Submit) {
      plain = CashOutDesk::refuse(*plan.refusal).replyText;
      reply.note = "scripted refusal";
    } else if (plan.refusal && endpoint == Endpoint::Config) {
      plain = closedConfiguration();
      reply.note = "scripted refusal";
    } else if (endpoint == Endpoint::Timestamp) {
      plain = ReplyJson{{"timestamp", def.clockMs()}}.dump();
      reply.note = "time";
    } else if (!entry.plainBody) {
      return Reply{400, "the body does not decipher under the server's key", "text/plain", "undecipherable body"};
    } else if (endpoint == Endpoint::Config) {
      const bool ok = isConfigurationRequest(*entry.plainBody);
      plain = ok ? configText : closedConfiguration();
      reply.note = ok ? "configuration" : "refused: not a configuration request";
    } else if (plan.fault != ReplyFault::None) {
      // A reply the client cannot read must not leave a review behind that it never learns of.
      plain = desk.assess(*entry.plainBody, config, def.clockMs() / 1000).replyText;
      reply.note = "cash-out not acted on";
    } else {
      // The desk works in seconds, so 1700000000999 ms is passed as 1700000000.
      const CashOutVerdict verdict = desk.judge(*entry.plainBody, config, def.clockMs() / 1000);
      plain = verdict.replyText;
      // The last review is this request's own, because the lock is held from judge to here.
      reply.note = verdict.accepted ? "accepted " + desk.reviews().back().reviewId : "refused: " + verdict.refusal;
    }

    const bool enciphered = endpoint != Endpoint::Timestamp;
    if (!enciphered) reply.contentType = "application/json";
    switch (plan.fault) {
      case ReplyFault::Garbage:
        reply.text = enciphered ? kGarbageCipherText : kGarbageTimeText;
        reply.note += " as garbage";
        break;
      case ReplyFault::WrongKey:
        // Applies to the time endpoint as well, whose reply is otherwise plain JSON.
        reply.text = wrongCipher.encipher(plain);
        reply.note += " under a wrong key";
        break;
      // Reached with no fault; a drop has already returned in handle.
      default:
        reply.text = enciphered ? cipher.encipher(plain) : plain;
        break;
    }
    return reply;
  }
};

// The handlers capture the Impl, which stays at one heap address for the server's lifetime, and
// the control routes capture this object, which cannot be copied or moved.
RedeemServer::RedeemServer(ServerDefinition definition) : impl_(std::make_unique<Impl>(std::move(definition))) {
  Impl& s = *impl_;
  // The library's default shares the port (SO_REUSEPORT): a second server on a port in use would
  // then start quietly and take half of the requests. Only a quick rebind after a stop is wanted.
  s.http.set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  s.http.Post(std::string(endpointPath(Endpoint::Config)),
              [&s](const httplib::Request& req, httplib::Response& res) { s.handle(Endpoint::Config, req, res); });
  s.http.Post(std::string(endpointPath(Endpoint::Submit)),
              [&s](const httplib::Request& req, httplib::Response& res) { s.handle(Endpoint::Submit, req, res); });
  s.http.Get(std::string(endpointPath(Endpoint::Timestamp)),
             [&s](const httplib::Request& req, httplib::Response& res) { s.handle(Endpoint::Timestamp, req, res); });
  if (s.def.controlRoutes) addControlRoutes(s.http, *this);
}

// Joins the listener before the Impl that its handlers use is destroyed.
RedeemServer::~RedeemServer() { stop(); }

int RedeemServer::start() {
  Impl& s = *impl_;
  // A repeated start returns the port already bound. After a stop the thread is no longer
  // joinable, so the call goes on to the check that throws.
  if (s.listener.joinable()) return s.port;
  {
    std::lock_guard lock(s.mutex);
    if (s.stopping) throw std::logic_error("a stopped redeem server does not start again");
  }
  if (s.def.port == 0) {
    s.port = s.http.bind_to_any_port(kHost);
  } else {
    // Binding happens on the caller's thread, so a failure can be thrown from here and the port is
    // known before the listener starts.
    s.port = s.http.bind_to_port(kHost, s.def.port) ? s.def.port : -1;
  }
  if (s.port <= 0) throw std::runtime_error("cannot listen on " + std::string(kHost) + ":" + std::to_string(s.def.port));
  s.listener = std::thread([&s] {
    s.http.listen_after_bind();
    s.listenEnded = true;
  });
  return s.port;
}

void RedeemServer::stop() {
  Impl& s = *impl_;
  {
    std::lock_guard lock(s.mutex);
    // Set under the lock so that a handler about to wait cannot miss the notification that
    // follows. Handlers have to wake first, since the library finishes its running requests before
    // the listener can be joined.
    s.stopping = true;
  }
  s.changed.notify_all();
  if (!s.listener.joinable()) return;
  // A stop before the accept loop runs would be lost and the loop would never end.
  while (!s.http.is_running() && !s.listenEnded) std::this_thread::yield();
  s.http.stop();
  s.listener.join();
}

int RedeemServer::port() const { return impl_->port; }

// Meaningful only after start; until then the port is -1.
std::string RedeemServer::baseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(impl_->port); }

void RedeemServer::script(Endpoint endpoint, const ScriptedReply& reply, int times) {
  std::lock_guard lock(impl_->mutex);
  impl_->script.push(endpoint, reply, times);
}

void RedeemServer::clearScripts() {
  std::lock_guard lock(impl_->mutex);
  impl_->script.clear();
}

std::size_t RedeemServer::pendingScripts(Endpoint endpoint) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->script.pending(endpoint);
}

// Parses before locking, so requests are not kept waiting by it. Text and catalogue then change
// under one lock, and no request sees a half-made replacement.
void RedeemServer::replaceRewardConfig(const std::string& text) {
  std::optional<RewardConfig> readable;
  try {
    readable = RewardConfig::parse(text);
  } catch (const std::runtime_error&) {
    // Served all the same: tests use unreadable configurations on purpose.
  }
  std::lock_guard lock(impl_->mutex);
  impl_->configText = text;
  if (readable) impl_->config = std::move(*readable);
}

void RedeemServer::releaseHeld() {
  {
    std::lock_guard lock(impl_->mutex);
    ++impl_->releaseGeneration;
  }
  impl_->changed.notify_all();
}

// Returns a copy made under the lock, so the caller can read it while new requests arrive.
std::vector<ReceivedRequest> RedeemServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

std::vector<Review> RedeemServer::reviews() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->desk.reviews();
}

// Counts requests since the server was created, not since the call: after 2 requests, waiting for
// 3 needs one more, and waiting for 2 returns at once.
bool RedeemServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, limit, [&] { return impl_->received.size() >= count; });
}

// Looks at replies held at the same moment, so released ones no longer count towards `count`.
bool RedeemServer::waitForHeld(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, limit, [&] { return impl_->held >= count; });
}

}  // namespace redeem
