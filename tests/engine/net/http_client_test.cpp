/*
 * Runs the HTTP client against real servers and sockets on the loopback address, first by polling
 * it directly and then through the engine's frame loop. A request is handed to send() with a
 * callback, which runs once: during a poll for a normal end, or at once when the request is
 * cancelled. Server handlers run on other threads, so a gate holds them where a test needs a
 * request to be in progress. Transport errors, HTTP error statuses and cancellation are told apart
 * in the response.
 */
#include "engine/net/http_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.hpp"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// Lets a server handler stand still until the test lets it go, so a "slow server" needs no sleep.
class Gate {
 public:
  // Counts the arrival before waiting, so a test can see that the handler was reached while it
  // stands still. Once the gate is open it stays open, and later calls pass straight through.
  void pass() {
    std::unique_lock lock(mutex_);
    ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

// A cpp-httplib server on 127.0.0.1 at a free port, listening from construction on (the port is
// bound and listening before the serving thread starts, so no request can come too early).
class LoopbackServer {
 public:
  // Binding on the constructing thread makes the port known before url() can be called; only the
  // serving loop moves to its own thread.
  LoopbackServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackServer() {
    // A handler still waiting in the gate would keep the server from finishing, and join() would
    // hang, so the gate opens first.
    gate.open();
    // stop() before the serving loop runs would be lost, and join would never return.
    for (long i = 0; i < 100'000'000 && !server_.is_running(); ++i) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }
  httplib::Server& operator*() { return server_; }
  httplib::Server* operator->() { return &server_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  // Declared before server_, so it is destroyed after it and outlives the handlers that wait in
  // it.
  Gate gate;

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

// A TCP socket of the test's own on 127.0.0.1 at a free port; listening only when asked.
class RawTcpSocket {
 public:
  explicit RawTcpSocket(bool listening) {
    // Non-blocking, so acceptAndClose() returns false at once when no connection is waiting and
    // the polling loop around it keeps going.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The port stays zero, which lets the system choose a free one; getsockname then reads back
    // the choice.
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // A port that is bound but not listening refuses connections, which is how a test gets a
    // reliable connect failure.
    if (listening) ::listen(fd_, 4);
  }
  ~RawTcpSocket() { ::close(fd_); }
  // Takes a waiting connection, if any, and closes it at once without a reply.
  bool acceptAndClose() {
    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return false;
    ::close(c);
    return true;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// What one request delivered; `calls` counts its callbacks.
struct Outcome {
  int calls = 0;
  HttpResponse response;
  std::thread::id thread;
  // The callback holds a pointer to this Outcome, so the object must stay where it is until the
  // request has ended.
  HttpClient::Callback callback() {
    return [this](const HttpResponse& r) {
      ++calls;
      response = r;
      thread = std::this_thread::get_id();
    };
  }
};

// The waits therefore add up to at most 2000 times 20 ms, or 40 s, before a test gives up.
constexpr int kMaxRounds = 2000;  // each round waits at most 20 ms for network activity

// Drives the client until done() holds or the rounds run out, and returns which of the two it was.
// done() is checked before the first round, so nothing is polled if it already holds. eachRound
// lets a test do its own work on the same thread between polls.
template <class Done>
bool pollUntil(HttpClient& client, Done done, const std::function<void()>& eachRound = {}) {
  for (int i = 0; i < kMaxRounds && !done(); ++i) {
    client.wait(20ms);
    client.poll();
    if (eachRound) eachRound();
  }
  return done();
}

struct HttpClientTest : ::testing::Test {
  LoopbackServer server;  // declared first: the client closes its kept-alive connections before the server stops
  HttpClient client;

  Outcome run(HttpRequest request) {
    Outcome out;
    client.send(std::move(request), out.callback());
    // ASSERT macros return without a value and so cannot be used in a function that returns an
    // Outcome; EXPECT notes the failure and goes on.
    EXPECT_TRUE(pollUntil(client, [&] { return out.calls > 0; }));
    return out;
  }
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBody) {
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Greeting", "friendly");
    res.set_content("hi there", "text/plain");
  });

  Outcome out = run({.url = server.url("/hello")});

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.completed());
  EXPECT_TRUE(out.response.succeeded());
  EXPECT_EQ(out.response.status, 200);
  EXPECT_EQ(out.response.body, "hi there");
  // The server sent "X-Greeting"; header names are looked up without regard to case.
  EXPECT_EQ(out.response.header("x-greeting"), std::optional<std::string_view>("friendly"));
  EXPECT_EQ(out.response.header("Content-Type"), std::optional<std::string_view>("text/plain"));
  EXPECT_TRUE(out.response.errorText.empty());
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaders) {
  // The handler writes these strings on a server thread while the test reads them on its own,
  // hence the lock on both sides.
  std::mutex seenMutex;
  std::string seenBody, seenType, seenExtra;
  server->Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(seenMutex);
      seenBody = req.body;
      seenType = req.get_header_value("Content-Type");
      seenExtra = req.get_header_value("X-Extra");
    }
    res.status = 201;
    res.set_content("got " + req.body, "text/plain");
  });
  // Large enough that a transport waiting for "100 Continue" would show it.
  const std::string body = "S8yCNzyNfmDllT97HCSVxQJiqgYmwl6ICOkzUkdCpRc=" + std::string(4000, 'x');

  Outcome out = run({.method = HttpMethod::Post,
                     .url = server.url("/echo"),
                     .headers = {{"Content-Type", "text/plain"}, {"X-Extra", "1"}},
                     .body = body,
                     .timeout = 15s});

  EXPECT_TRUE(out.response.succeeded());
  EXPECT_EQ(out.response.status, 201);
  EXPECT_EQ(out.response.body, "got " + body);
  std::lock_guard lock(seenMutex);
  EXPECT_EQ(seenBody, body);
  EXPECT_EQ(seenType, "text/plain");
  EXPECT_EQ(seenExtra, "1");
}

TEST_F(HttpClientTest, ServerErrorIsAResponseNotATransportFailure) {
  server->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("boom", "text/plain");
  });

  Outcome out = run({.url = server.url("/fail")});

  EXPECT_TRUE(out.response.completed());
  EXPECT_FALSE(out.response.succeeded());
  EXPECT_TRUE(out.response.isHttpError());
  // A 500 is a complete exchange, so error stays None and the failure shows in the status alone.
  EXPECT_EQ(out.response.error, HttpError::None);
  EXPECT_EQ(out.response.status, 500);
  EXPECT_EQ(out.response.body, "boom");
  EXPECT_TRUE(out.response.errorText.empty());
}

TEST_F(HttpClientTest, ServerSlowerThanTheTotalTimeOutEndsTimedOut) {
  server->Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.gate.pass();
    res.set_content("too late", "text/plain");
  });

  // The handler stands in the gate and cannot answer, so the 100 ms limit is sure to end the
  // request first.
  Outcome out = run({.url = server.url("/slow"), .timeout = 100ms});
  server.gate.open();

  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.response.error, HttpError::TimedOut);
  EXPECT_FALSE(out.response.completed());
  EXPECT_FALSE(out.response.errorText.empty());
  EXPECT_EQ(out.response.status, 0);
  // The request did reach the handler, so the time-out struck while waiting for the reply and not
  // while connecting.
  EXPECT_EQ(server.gate.arrived(), 1);
}

TEST_F(HttpClientTest, RefusedConnectionEndsConnectFailed) {
  RawTcpSocket notListening(false);  // holds the port, so nobody else answers there

  Outcome out = run({.url = notListening.url(), .connectTimeout = 5s, .timeout = 5s});

  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.response.error, HttpError::ConnectFailed);
  EXPECT_EQ(out.response.status, 0);
  EXPECT_FALSE(out.response.errorText.empty());
}

TEST_F(HttpClientTest, ConnectionDroppedInTheBodyEndsConnectionLostWithWhatCame) {
  server->Get("/cut", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
      sink.write("0123456789", 10);
      return false;  // the server gives up: the connection closes 90 bytes short
    });
  });

  Outcome out = run({.url = server.url("/cut"), .timeout = 10s});

  EXPECT_EQ(out.response.error, HttpError::ConnectionLost);
  EXPECT_FALSE(out.response.errorText.empty());
  // Unlike the other transport failures here, the status and the ten bytes that arrived are kept
  // beside the error.
  EXPECT_EQ(out.response.status, 200);
  EXPECT_EQ(out.response.body, "0123456789");
}

TEST_F(HttpClientTest, ConnectionClosedWithoutAReplyEndsConnectionLost) {
  RawTcpSocket closer(true);
  Outcome out;
  client.send({.url = closer.url(), .timeout = 10s}, out.callback());

  bool closed = false;
  // The raw socket has no thread of its own, so its connection is taken between polls. Once closed
  // is true the short-circuit stops further accepts.
  EXPECT_TRUE(pollUntil(client, [&] { return out.calls > 0; }, [&] { closed = closed || closer.acceptAndClose(); }));

  EXPECT_TRUE(closed);
  EXPECT_EQ(out.response.error, HttpError::ConnectionLost);
  EXPECT_EQ(out.response.status, 0);
  EXPECT_FALSE(out.response.errorText.empty());
}

TEST_F(HttpClientTest, CancellingTheTokenStopsTheRequestAndCallsBackAtOnce) {
  server->Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    server.gate.pass();
    res.set_content("never seen", "text/plain");
  });
  CancellationSource source;
  Outcome out;
  const auto id = client.send({.url = server.url("/held")}, out.callback(), source.token());
  // Waiting for the handler makes sure that a request in progress is cancelled, not one that has
  // yet to connect.
  ASSERT_TRUE(pollUntil(client, [&] { return server.gate.arrived() == 1; }));
  EXPECT_TRUE(client.isActive(id));

  // No poll follows before the checks: the callback must run inside cancel() itself.
  source.cancel();

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
  EXPECT_FALSE(out.response.errorText.empty());
  EXPECT_FALSE(client.isActive(id));
  EXPECT_EQ(client.activeCount(), 0u);
  server.gate.open();
  // Further polls after the handler is released must not deliver a second callback for the same
  // request.
  for (int i = 0; i < 10; ++i) client.poll();
  EXPECT_EQ(out.calls, 1);
}

TEST_F(HttpClientTest, AbortByIdCallsBackAsCancelled) {
  server->Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    server.gate.pass();
    res.set_content("never seen", "text/plain");
  });
  Outcome out;
  const auto id = client.send({.url = server.url("/held")}, out.callback());
  ASSERT_TRUE(pollUntil(client, [&] { return server.gate.arrived() == 1; }));

  EXPECT_TRUE(client.abort(id));
  // The first abort already ended the request, so its id is unknown now.
  EXPECT_FALSE(client.abort(id));

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
}

TEST_F(HttpClientTest, AnAlreadyCancelledTokenCallsBackInsideSend) {
  CancellationSource source;
  source.cancel();
  Outcome out;

  // The callback has run before send() returns, so a caller must be ready for it before it knows
  // the id.
  const auto id = client.send({.url = server.url("/never")}, out.callback(), source.token());

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
  EXPECT_FALSE(client.isActive(id));
}

TEST_F(HttpClientTest, CompletionComesInAPollOnTheCallingThread) {
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  Outcome out;

  client.send({.url = server.url("/hello")}, out.callback());
  EXPECT_EQ(out.calls, 0);  // nothing happens until the frame loop polls
  ASSERT_TRUE(pollUntil(client, [&] { return out.calls > 0; }));

  EXPECT_EQ(out.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  server->Get("/n", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("i"), "text/plain");
  });
  std::vector<std::string> bodies;
  // Each callback calls send() again from inside a poll, so the client must allow new requests
  // while it delivers. chain(1) leads to 2 and 3, where the condition stops it. i is captured by
  // value because the parameter is gone by the time the reply comes.
  std::function<void(int)> chain = [&](int i) {
    client.send({.url = server.url("/n?i=" + std::to_string(i))}, [&, i](const HttpResponse& r) {
      bodies.push_back(r.body);
      if (i < 3) chain(i + 1);
    });
  };

  chain(1);
  ASSERT_TRUE(pollUntil(client, [&] { return bodies.size() == 3; }));

  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(HttpClientTest, RedirectsAreFollowedUnlessTurnedOff) {
  server->Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
  server->Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });

  Outcome followed = run({.url = server.url("/old")});
  // With following turned off, the 302 itself is the response, and its target is left to the
  // caller in the Location header.
  Outcome kept = run({.url = server.url("/old"), .followRedirects = false});

  EXPECT_EQ(followed.response.status, 200);
  EXPECT_EQ(followed.response.body, "moved");
  EXPECT_EQ(kept.response.status, 302);
  EXPECT_EQ(kept.response.header("Location"), std::optional<std::string_view>("/new"));
}

TEST_F(HttpClientTest, AddressesThatCannotBeFetchedFailInThePoll) {
  // 99999 is above the highest port, 65535, and the other two use schemes the client does not
  // accept. Such errors wait for a poll, unlike a token that is already cancelled, which calls
  // back inside send().
  for (const char* url : {"http://127.0.0.1:99999/", "ftp://127.0.0.1/", "file:///etc/hostname"}) {
    SCOPED_TRACE(url);
    Outcome out;

    client.send({.url = url}, out.callback());
    EXPECT_EQ(out.calls, 0);
    ASSERT_TRUE(pollUntil(client, [&] { return out.calls > 0; }));

    EXPECT_EQ(out.response.error, HttpError::Other);
    EXPECT_FALSE(out.response.errorText.empty());
  }
}

TEST_F(HttpClientTest, ShutdownCancelsWhatIsStillRunning) {
  server->Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    server.gate.pass();
    res.set_content("never seen", "text/plain");
  });
  Outcome first, second;
  client.send({.url = server.url("/held")}, first.callback());
  client.send({.url = server.url("/held")}, second.callback());

  // No poll has run since the sends, so shutdown() itself must make both callbacks, however far
  // the requests have got.
  client.shutdown();

  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(first.response.cancelled());
  EXPECT_TRUE(second.response.cancelled());
  EXPECT_EQ(client.activeCount(), 0u);
}

// ---------------------------------------------------------------- in the frame loop

struct HttpClientInEngine : ::testing::Test {
  LoopbackServer server;
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  // The client belongs to the engine; of() returns the same one again for the same engine, as a
  // test below checks.
  HttpClient& client = HttpClient::of(engine);

  // Like pollUntil, but it never calls poll(): the engine's frame has to do that. wait() sleeps in
  // real time for network activity, while the virtual clock moves on by 1/60 s per round.
  bool framesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxRounds && !done(); ++i) {
      client.wait(20ms);
      clock->advance(1.0 / 60);
      engine.frame();
    }
    return done();
  }
};

// Counts frames through a pointer to the test's own variable, so no frame may run once that
// variable is gone.
struct Counter : Component {
  int* frames;
  explicit Counter(int* f) : frames(f) {}
  void update() override { ++*frames; }
};

TEST_F(HttpClientInEngine, TheFrameLoopDeliversCompletionsDuringTheFrame) {
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  int componentUpdates = 0;
  engine.createObject("counter")->addComponent<Counter>(&componentUpdates);
  Outcome out;
  int updatesAtDelivery = -1;
  // Notes the update count at the moment of delivery. If completions came before the components'
  // update, that update would still raise the counter in the same frame, and the noted value would
  // be one too low at the end.
  client.send({.url = server.url("/hello")}, [&](const HttpResponse& r) {
    out.callback()(r);
    updatesAtDelivery = componentUpdates;
  });

  ASSERT_TRUE(framesUntil([&] { return out.calls > 0; }));

  EXPECT_EQ(&HttpClient::of(engine), &client);
  EXPECT_EQ(out.response.body, "hi");
  // Delivered in the update phase: after the components' update of the same frame.
  EXPECT_EQ(updatesAtDelivery, componentUpdates);
}

TEST_F(HttpClientInEngine, DestroyingTheOwnerCancelsItsRequest) {
  server->Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    server.gate.pass();
    res.set_content("never seen", "text/plain");
  });
  GameObject* owner = engine.createObject("owner");
  Outcome out;
  // The request is tied to the owner's lifetime by its token, so no component has to abort it by
  // hand.
  client.send({.url = server.url("/held")}, out.callback(), owner->destroyToken());
  ASSERT_TRUE(framesUntil([&] { return server.gate.arrived() == 1; }));

  engine.destroy(owner);
  // One more frame runs before the checks, so the test does not ask for the cancellation to happen
  // inside destroy() itself.
  clock->advance(1.0 / 60);
  engine.frame();

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
  EXPECT_EQ(client.activeCount(), 0u);
}

}  // namespace
