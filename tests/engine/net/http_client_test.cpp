/*
 * Exercises an HTTP client that is driven by polling, against real servers and sockets on loopback
 * addresses. A test sends a request with a callback, then alternates wait() and poll() until the
 * callback has stored its result in an Outcome. Server handlers run on another thread, and a gate
 * holds them still where a test needs a request in flight. Later groups add a guard that judges
 * where a connection may go, proxies named in the environment, and an engine whose frames do the
 * polling. Servers are declared before clients, so connections close before their server stops.
 */
#include "engine/net/http_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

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
#include "engine/net/connect_guard.hpp"
#include "tests/support/log_capture.hpp"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// Lets a server handler stand still until the test lets it go, so a "slow server" needs no sleep.
class Gate {
 public:
  // Counts the arrival before waiting, so a test can tell that its request has reached the
  // handler. The gate never closes again, so calls after open() pass straight through.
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
  // Guards both fields below: handlers run on the server's thread, tests on their own.
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

// A cpp-httplib server on a loopback address (127.0.0.1 unless named) at a free port, listening
// from construction on (the port is bound and listening before the serving thread starts, so no
// request can come too early).
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string host = "127.0.0.1") : host_(std::move(host)) {
    // One request per connection: a connection the client keeps alive would hold the server's stop.
    server_.set_keep_alive_max_count(1);
    // The system picks the port, so tests running side by side cannot collide. It is kept for
    // url().
    port_ = server_.bind_to_any_port(host_);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackServer() {
    // A handler still standing at the gate would keep the serving thread busy, and the join below
    // would wait for it forever.
    gate.open();
    // stop() before the serving loop runs would be lost, and join would never return.
    for (long i = 0; i < 100'000'000 && !server_.is_running(); ++i) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }
  httplib::Server& operator*() { return server_; }
  httplib::Server* operator->() { return &server_; }
  std::string url(const std::string& path) const {
    const bool ipv6 = host_.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  // Declared before the server and so destroyed after it, as handlers use the gate until the
  // thread is joined.
  Gate gate;

 private:
  std::string host_;
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

// A TCP socket of the test's own on a loopback address (127.0.0.1 unless named) at a free port;
// listening only when asked.
class RawTcpSocket {
 public:
  explicit RawTcpSocket(bool listening, std::uint32_t address = INADDR_LOOPBACK) : address_(address) {
    // Non-blocking, so that acceptAndClose() returns false at once when nobody has connected.
    // Tests use that answer as proof that no connection arrived.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The port stays zero, which makes bind() choose a free one; getsockname() then tells which.
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(address);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // Once listening, the system completes connections by itself and queues them, so even a
    // connection nobody accepted in time is found later. Without listening, the port is held but
    // connections to it are refused.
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
  std::string url() const { return "http://" + host() + ":" + std::to_string(port_) + "/"; }
  // Takes the address apart from its highest byte down: 0x7f000002 gives 127, 0, 0 and 2.
  std::string host() const {
    return std::to_string(address_ >> 24) + "." + std::to_string((address_ >> 16) & 255) + "." +
           std::to_string((address_ >> 8) & 255) + "." + std::to_string(address_ & 255);
  }
  int port() const { return port_; }

 private:
  std::uint32_t address_;
  int fd_ = -1;
  int port_ = 0;
};

// What one request delivered; `calls` counts its callbacks.
struct Outcome {
  int calls = 0;
  HttpResponse response;
  std::thread::id thread;
  // The callback writes into this object, so the Outcome must stay alive and in place until the
  // request has ended.
  HttpClient::Callback callback() {
    return [this](const HttpResponse& r) {
      ++calls;
      response = r;
      thread = std::this_thread::get_id();
    };
  }
};

// 2000 rounds of 20 ms bound a failing wait to roughly 40 seconds.
constexpr int kMaxRounds = 2000;  // each round waits at most 20 ms for network activity

// Drives the client from the test's thread until the condition holds or the rounds run out, and
// returns whether it holds. The condition is tested before each round, so no poll follows once it
// is met. eachRound lets a test play the other side of the connection between polls.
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

  // For requests that need nothing else done meanwhile. The result is returned after the first
  // callback; if none came, the expectation fails and calls is still 0.
  Outcome run(HttpRequest request) {
    Outcome out;
    client.send(std::move(request), out.callback());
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
  // The server sent "X-Greeting", so header names are found regardless of case.
  EXPECT_EQ(out.response.header("x-greeting"), std::optional<std::string_view>("friendly"));
  EXPECT_EQ(out.response.header("Content-Type"), std::optional<std::string_view>("text/plain"));
  EXPECT_TRUE(out.response.errorText.empty());
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaders) {
  // The handler fills these strings on the server's thread while the test reads them on its own.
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

// An error status is still a full answer: completed() is true and error is None, while succeeded()
// is false and isHttpError() tells why. The body is delivered as usual.
TEST_F(HttpClientTest, ServerErrorIsAResponseNotATransportFailure) {
  server->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("boom", "text/plain");
  });

  Outcome out = run({.url = server.url("/fail")});

  EXPECT_TRUE(out.response.completed());
  EXPECT_FALSE(out.response.succeeded());
  EXPECT_TRUE(out.response.isHttpError());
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

  Outcome out = run({.url = server.url("/slow"), .timeout = 100ms});
  // Lets the handler finish now that the client has given up on it.
  server.gate.open();

  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.response.error, HttpError::TimedOut);
  EXPECT_FALSE(out.response.completed());
  EXPECT_FALSE(out.response.errorText.empty());
  EXPECT_EQ(out.response.status, 0);
  // The request did reach the handler, so the time ran out while waiting for the reply and not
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
  // The reply announces 100 bytes and delivers 10, so the client can tell a broken transfer from a
  // complete one. Status and partial body stay in the response, which means that a status of 200
  // alone does not prove success.
  server->Get("/cut", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
      sink.write("0123456789", 10);
      return false;  // the server gives up: the connection closes 90 bytes short
    });
  });

  Outcome out = run({.url = server.url("/cut"), .timeout = 10s});

  EXPECT_EQ(out.response.error, HttpError::ConnectionLost);
  EXPECT_FALSE(out.response.errorText.empty());
  EXPECT_EQ(out.response.status, 200);
  EXPECT_EQ(out.response.body, "0123456789");
}

// The connection is made but closed without a byte, which must be told apart from a connection
// that was refused.
TEST_F(HttpClientTest, ConnectionClosedWithoutAReplyEndsConnectionLost) {
  RawTcpSocket closer(true);
  Outcome out;
  client.send({.url = closer.url(), .timeout = 10s}, out.callback());

  bool closed = false;
  // Client and socket share this thread, so the accepting has to happen between polls. Once a
  // connection has been closed, the short circuit stops further accepts.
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
  // Waits until the handler holds the request, so that the cancellation meets one that is really
  // under way.
  ASSERT_TRUE(pollUntil(client, [&] { return server.gate.arrived() == 1; }));
  EXPECT_TRUE(client.isActive(id));

  source.cancel();

  // No poll lies between the cancellation and this check: the callback runs inside cancel().
  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
  EXPECT_FALSE(out.response.errorText.empty());
  EXPECT_FALSE(client.isActive(id));
  EXPECT_EQ(client.activeCount(), 0u);
  // The server may answer now. The polls after it show that a late reply brings no second
  // callback.
  server.gate.open();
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
  // The first abort ended the request, so its id no longer names anything.
  EXPECT_FALSE(client.abort(id));

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
}

// The callback runs before send() returns, so whatever it uses must be ready beforehand, and the
// returned id is not yet known to it.
TEST_F(HttpClientTest, AnAlreadyCancelledTokenCallsBackInsideSend) {
  CancellationSource source;
  source.cancel();
  Outcome out;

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

// The callback sends from within poll(), so the client must cope with new requests while it is
// delivering.
TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  server->Get("/n", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("i"), "text/plain");
  });
  std::vector<std::string> bodies;
  std::function<void(int)> chain = [&](int i) {
    // The number is copied because the call that held it has returned by the time the reply comes.
    // The other names refer to the test's own objects, which outlive the chain.
    client.send({.url = server.url("/n?i=" + std::to_string(i))}, [&, i](const HttpResponse& r) {
      bodies.push_back(r.body);
      if (i < 3) chain(i + 1);
    });
  };

  chain(1);
  ASSERT_TRUE(pollUntil(client, [&] { return bodies.size() == 3; }));

  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2", "3"}));
}

// With following turned off, the redirect itself is the response, so the caller sees status 302
// and the Location header.
TEST_F(HttpClientTest, RedirectsAreFollowedUnlessTurnedOff) {
  server->Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
  server->Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });

  Outcome followed = run({.url = server.url("/old")});
  Outcome kept = run({.url = server.url("/old"), .followRedirects = false});

  EXPECT_EQ(followed.response.status, 200);
  EXPECT_EQ(followed.response.body, "moved");
  EXPECT_EQ(kept.response.status, 302);
  EXPECT_EQ(kept.response.header("Location"), std::optional<std::string_view>("/new"));
}

TEST_F(HttpClientTest, AddressesThatCannotBeFetchedFailInThePoll) {
  // The port is above the limit of 65535, and the other two schemes are not HTTP. A file address
  // in particular must not turn a web request into a read of a local file.
  for (const char* url : {"http://127.0.0.1:99999/", "ftp://127.0.0.1/", "file:///etc/hostname"}) {
    SCOPED_TRACE(url);
    Outcome out;

    client.send({.url = url}, out.callback());
    // Unlike a token cancelled beforehand, a bad address is never reported from inside send().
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

  // Both callbacks run inside this call, with no poll before or after it. The handlers may not
  // even have been reached yet.
  client.shutdown();

  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(first.response.cancelled());
  EXPECT_TRUE(second.response.cancelled());
  EXPECT_EQ(client.activeCount(), 0u);
}

// ---------------------------------------------------------------- the connect guard

// 127.0.0.2 stands in for a host outside this machine: the guard is told to refuse it, and a
// socket of the test's own listens there to show that nothing ever connected to it.
constexpr std::uint32_t kStandInOutside = 0x7f000002;  // 127.0.0.2

// A client that may connect to loopback addresses except one. The refused address has a listening
// socket, so a connection that slipped through would succeed and be found there.
struct GuardedClient : HttpClientTest {
  RawTcpSocket outside{true, kStandInOutside};
  test_support::LogCapture log;
  GuardedClient() { client.setConnectGuard(ConnectGuard::loopbackOnly().refuse(*IpAddress::parse(outside.host()))); }
};

// The first address is allowed, so checking the URL at send time would not be enough: the guard
// has to judge the target of each redirect too, before a connection opens or the body is sent
// again.
TEST_F(GuardedClient, ARedirectToARefusedAddressFailsTheRequestBeforeAnythingGoesThere) {
  std::mutex seenMutex;
  std::vector<std::string> seenBodies;
  // One handler for both methods. The query chooses the redirect status, and the bodies are
  // recorded to count how often the origin was asked.
  const auto hop = [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(seenMutex);
      seenBodies.push_back(req.body);
    }
    res.status = std::stoi(req.get_param_value("status"));
    res.set_header("Location", outside.url() + "taken");
  };
  server->Get("/hop", hop);
  server->Post("/hop", hop);
  struct Case {
    int status;
    HttpMethod method;
  };
  // 307 and 308 send the POST body again to the new address; 301 and 302 turn the request into a GET.
  for (const Case c : {Case{302, HttpMethod::Get}, Case{301, HttpMethod::Post}, Case{307, HttpMethod::Post},
                       Case{308, HttpMethod::Post}}) {
    SCOPED_TRACE(c.status);
    {
      std::lock_guard lock(seenMutex);
      seenBodies.clear();
    }
    // The fixture's capture spans the whole loop, so it is emptied to count the lines of this case
    // alone.
    log.lines.clear();

    Outcome out = run({.method = c.method,
                       .url = server.url("/hop?status=" + std::to_string(c.status)),
                       .body = "enciphered device id",
                       .connectTimeout = 5s,
                       .timeout = 10s});

    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.error, HttpError::Refused);
    EXPECT_FALSE(out.response.completed());
    // The error text names address and port, so a refusal can be traced to its target.
    EXPECT_NE(out.response.errorText.find(outside.host() + ":" + std::to_string(outside.port())), std::string::npos)
        << out.response.errorText;
    EXPECT_FALSE(outside.acceptAndClose()) << "a connection reached the refused address";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("warning: web request refused to connect to " + outside.host()), std::string::npos)
        << log.lines[0];
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seenBodies.size(), 1u) << "the origin saw the request once";
  }
}

TEST_F(GuardedClient, RedirectsBetweenAcceptedAddressesAreFollowed) {
  LoopbackServer other;
  other->Post("/there", [](const httplib::Request& req, httplib::Response& res) { res.set_content("got " + req.body, "text/plain"); });
  server->Post("/hop", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 307;
    res.set_header("Location", other.url("/there"));
  });

  Outcome out = run({.method = HttpMethod::Post, .url = server.url("/hop"), .body = "x", .timeout = 10s});

  EXPECT_TRUE(out.response.succeeded()) << out.response.errorText;
  EXPECT_EQ(out.response.body, "got x");
  EXPECT_TRUE(log.lines.empty());
}

// The guard set here replaces the fixture's. It refuses both the IPv4 and the IPv6 loopback
// address, because the name may resolve to either, and a single one left open could let the
// request through.
TEST_F(GuardedClient, ANameIsJudgedByTheAddressItLeadsTo) {
  int served = 0;
  server->Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("hi", "text/plain");
  });
  // "localhost" passes as a name; the addresses it resolves to are what the guard refuses here.
  client.setConnectGuard(ConnectGuard::loopbackOnly().refuse(*IpAddress::parse("127.0.0.1")).refuse(*IpAddress::parse("::1")));

  Outcome out = run({.url = "http://localhost:" + std::to_string(server.port()) + "/hello", .connectTimeout = 5s});

  EXPECT_EQ(out.response.error, HttpError::Refused);
  EXPECT_EQ(served, 0);
  EXPECT_TRUE(log.contains("refused to connect to"));
}

// A name other than the accepted one is refused by its spelling, without asking where it leads.
// The second server would answer the request, so a redirect that was followed would show up as a
// success.
TEST_F(GuardedClient, NoOtherNameIsLookedUp) {
  LoopbackServer other;
  other->Get("/there", [](const httplib::Request&, httplib::Response& res) { res.set_content("there", "text/plain"); });
  server->Get("/hop", [&](const httplib::Request&, httplib::Response& res) {
    // A name under "localhost" never leaves the machine, even where a lookup did start.
    res.set_redirect("http://elsewhere.localhost:" + std::to_string(other.port()) + "/there");
  });

  Outcome out = run({.url = server.url("/hop"), .connectTimeout = 5s, .timeout = 10s});

  EXPECT_EQ(out.response.error, HttpError::Refused);
  EXPECT_NE(out.response.errorText.find("elsewhere.localhost"), std::string::npos) << out.response.errorText;
}

TEST(ConnectGuard, AcceptsThisMachineOnlyLessWhatItIsToldToRefuse) {
  // Dereferences the parse result unchecked, so the texts in the table must be valid addresses.
  const auto ip = [](const char* text) { return *IpAddress::parse(text); };
  const ConnectGuard plain = ConnectGuard::loopbackOnly();
  ConnectGuard refusing = ConnectGuard::loopbackOnly();
  refusing.refuse(ip("127.0.0.2"));
  struct Case {
    const char* address;
    bool plain;
    bool refusing;
  };
  for (const Case c : {Case{"127.0.0.1", true, true}, Case{"127.0.0.2", true, false}, Case{"127.255.255.254", true, true},
                       Case{"::1", true, true}, Case{"::ffff:127.0.0.2", true, false}, Case{"::ffff:127.0.0.3", true, true},
                       Case{"10.0.0.1", false, false}, Case{"128.0.0.1", false, false}, Case{"::ffff:10.0.0.1", false, false},
                       Case{"::", false, false}, Case{"0.0.0.0", false, false}, Case{"fe80::1", false, false}}) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(plain.accepts(ip(c.address)), c.plain);
    EXPECT_EQ(refusing.accepts(ip(c.address)), c.refusing);
  }
}

// ---------------------------------------------------------------- proxies

// A proxy named by the environment, stood in for by a socket of the test's own that must never
// see a connection: every host on this machine is reached directly.
struct EnvironmentProxy : HttpClientTest {
  RawTcpSocket proxy{true};
  // The base fixture has built the client by now, so the variables matter only where they are read
  // later, when a request runs.
  EnvironmentProxy() {
    const std::string url = "http://" + proxy.host() + ":" + std::to_string(proxy.port());
    ::setenv("http_proxy", url.c_str(), 1);
    ::setenv("HTTP_PROXY", url.c_str(), 1);
    ::setenv("all_proxy", url.c_str(), 1);
  }
  // The environment belongs to the whole process, so variables left behind would reach the tests
  // that follow.
  ~EnvironmentProxy() override {
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
    ::unsetenv("all_proxy");
  }
};

// Binds a server to [::1] where this machine has IPv6; none where it has not.
std::unique_ptr<LoopbackServer> ipv6Server() {
  // Creating the socket can succeed although ::1 is not configured, so the probe also tries to
  // bind. It closes its socket again before the real server is made.
  const int probe = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return nullptr;
  sockaddr_in6 sa{};
  sa.sin6_family = AF_INET6;
  sa.sin6_addr = in6addr_loopback;
  const bool ok = ::bind(probe, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  ::close(probe);
  return ok ? std::make_unique<LoopbackServer>("::1") : nullptr;
}

// Tries several spellings of this machine, since a bypass list that compares text could miss some
// of them. The proxy socket listens, so a request sent its way would leave a connection to be
// found.
TEST_F(EnvironmentProxy, NoHostOnThisMachineIsReachedThroughIt) {
  LoopbackServer second("127.0.0.2");
  const auto ipv6 = ipv6Server();
  for (httplib::Server* s : {&*server, &*second})
    s->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("direct", "text/plain"); });
  if (ipv6) (**ipv6).Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("direct", "text/plain"); });
  // The list is checked again at each redirect.
  server->Get("/to-second", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(second.url("/hello")); });
  std::vector<std::string> urls = {
      server.url("/to-second"),
      server.url("/hello"),
      second.url("/hello"),
      "http://localhost:" + std::to_string(server.port()) + "/hello",
      "http://LocalHost:" + std::to_string(server.port()) + "/hello",
      "http://127.2:" + std::to_string(second.port()) + "/hello",
      "http://[::ffff:127.0.0.2]:" + std::to_string(second.port()) + "/hello",
  };
  // Left out on machines without IPv6, where the remaining addresses are still checked.
  if (ipv6) urls.push_back("http://[::1]:" + std::to_string(ipv6->port()) + "/hello");

  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    Outcome out = run({.url = url, .connectTimeout = 5s, .timeout = 5s});

    EXPECT_TRUE(out.response.succeeded()) << out.response.errorText;
    EXPECT_EQ(out.response.body, "direct");
    // Checked after each address, so a failure is reported for the one that caused it.
    EXPECT_FALSE(proxy.acceptAndClose()) << "the request went through the proxy";
  }
}

TEST_F(EnvironmentProxy, AGuardedClientUsesNoProxy) {
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("direct", "text/plain"); });
  client.setConnectGuard(ConnectGuard::loopbackOnly());
  ::setenv("no_proxy", "", 1);

  Outcome out = run({.url = server.url("/hello"), .connectTimeout = 5s, .timeout = 5s});

  EXPECT_EQ(out.response.body, "direct");
  EXPECT_FALSE(proxy.acceptAndClose());
}

// ---------------------------------------------------------------- in the frame loop

struct HttpClientInEngine : ::testing::Test {
  // Declared before the engine, and therefore still running when the engine and its client go.
  LoopbackServer server;
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  // Belongs to the engine; the fixture just refers to it, which requires the engine to be declared
  // above.
  HttpClient& client = HttpClient::of(engine);

  // Does the work of pollUntil() through whole frames: nothing here calls poll(), so completions
  // arrive only if the frame delivers them. The wait takes real time, while the virtual clock
  // moves by one sixtieth of a second per frame.
  bool framesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxRounds && !done(); ++i) {
      client.wait(20ms);
      clock->advance(1.0 / 60);
      engine.frame();
    }
    return done();
  }
};

struct Counter : Component {
  // Points to a counter of the test, which has to outlive the component's updates.
  int* frames;
  explicit Counter(int* f) : frames(f) {}
  void update() override { ++*frames; }
};

TEST_F(HttpClientInEngine, TheFrameLoopDeliversCompletionsDuringTheFrame) {
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  int componentUpdates = 0;
  engine.createObject("counter")->addComponent<Counter>(&componentUpdates);
  Outcome out;
  // Stays -1 if the callback never runs, a value the update count cannot have.
  int updatesAtDelivery = -1;
  client.send({.url = server.url("/hello")}, [&](const HttpResponse& r) {
    out.callback()(r);
    // Records the count at the moment of delivery. If the reply comes in the third frame, both
    // numbers are 3 at the end; a delivery ahead of the components would have stored 2.
    updatesAtDelivery = componentUpdates;
  });

  ASSERT_TRUE(framesUntil([&] { return out.calls > 0; }));

  // Asking the engine again gives the same client, not a second one.
  EXPECT_EQ(&HttpClient::of(engine), &client);
  EXPECT_EQ(out.response.body, "hi");
  // Delivered in the update phase: after the components' update of the same frame.
  EXPECT_EQ(updatesAtDelivery, componentUpdates);
}

// Ties a request to an object's life, so that no callback reaches an owner that is gone unless it
// says cancelled.
TEST_F(HttpClientInEngine, DestroyingTheOwnerCancelsItsRequest) {
  server->Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    server.gate.pass();
    res.set_content("never seen", "text/plain");
  });
  GameObject* owner = engine.createObject("owner");
  Outcome out;
  client.send({.url = server.url("/held")}, out.callback(), owner->destroyToken());
  // The request is held at the server first, so it cannot have completed by itself before the
  // owner is destroyed.
  ASSERT_TRUE(framesUntil([&] { return server.gate.arrived() == 1; }));

  engine.destroy(owner);
  clock->advance(1.0 / 60);
  // One frame after the destroy call is enough for the cancellation to be delivered. The gate is
  // still closed, so the callback cannot stem from a reply.
  engine.frame();

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.response.cancelled());
  EXPECT_EQ(client.activeCount(), 0u);
}

}  // namespace
