// A headless run's web requests stay on this machine through redirects. The time endpoint and the
// redeem server stand on 127.0.0.1 and answer every request with a redirect to 127.0.0.2, which
// the run's connect guard is told to refuse as if it were a host outside this machine; a socket
// of the test's own listens there to show that nothing connected.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using namespace std::chrono_literals;

constexpr const char* kOutside = "127.0.0.2";

// Listens on 127.0.0.2 at a free port and is never served: a connection would wait in its queue.
class ListeningStandIn {
 public:
  ListeningStandIn() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(0x7f000002);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    ::listen(fd_, 8);
  }
  ~ListeningStandIn() { ::close(fd_); }
  std::string base() const { return std::string("http://") + kOutside + ":" + std::to_string(port_); }
  int port() const { return port_; }
  bool connectedTo() {
    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return false;
    ::close(c);
    return true;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Answers GET with 302 and POST with 307 (which sends the body again to the new address), both
// to the same path at `target`.
class Redirector {
 public:
  explicit Redirector(std::string target) : target_(std::move(target)) {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res, 302); });
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res, 307); });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~Redirector() {
    for (long i = 0; i < 100'000'000 && !server_.is_running(); ++i) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  bool saw(const std::string& methodAndPath) {
    for (const auto& s : seen())
      if (s == methodAndPath) return true;
    return false;
  }

 private:
  void answer(const httplib::Request& req, httplib::Response& res, int status) {
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(req.method + " " + req.path);
    }
    res.status = status;
    res.set_header("Location", target_ + req.path);
  }
  std::string target_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

TEST(HeadlessRun, RedirectsToAnAddressTheGuardRefusesAreNotFollowed) {
  ListeningStandIn outside;
  Redirector redirector(outside.base());
  auto fake = std::make_shared<eng::native::FakeJavaBridge>();
  economy_test::ScopedJavaBridge bridge(fake);
  fake->setString("getStaticInfo", economy_test::kStaticInfo);
  testing_support::GameHarness h({.settings = economy_test::loopbackSettings(redirector.base()),
                                  .configure = [](game::ProgramOptions& o) { o.refusedAddresses = {kOutside}; }});
  auto& http = eng::HttpClient::of(h.engine());
  const auto frame = [&] {
    h.frame();
    for (int i = 0; http.activeCount() > 0 && i < 2000; ++i) {
      http.wait(20ms);
      h.frame(0);
    }
  };

  ASSERT_TRUE(h.bootToFirstGame());
  frame();
  fake->send("setAttributionInfo", economy_test::kAttribution);
  // Past the redeem client's three configuration rounds, 10 s of game time apart.
  for (int i = 0; i < 25 * 60; ++i) frame();

  EXPECT_TRUE(redirector.saw("GET /timestamp"));
  EXPECT_TRUE(redirector.saw("POST /mulitConfigV2_1"));
  EXPECT_FALSE(outside.connectedTo()) << "a redirect was followed to the refused address";
  EXPECT_TRUE(h.logContains("warning: web request refused to connect to 127.0.0.2:" + std::to_string(outside.port())));
  EXPECT_FALSE(game::TimeUtil::ServerTimeData()->succeeded());
  EXPECT_FALSE(h.service<game::IFX>().FxReady()) << "the redeem client opened on a configuration";
}

}  // namespace
