// The server clock against a time endpoint on 127.0.0.1. The engine runs on a virtual clock; only
// the web request itself moves in real time, so the pump waits for the network between frames.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/http_client.hpp"
#include "game/services/settings/settings.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/services/service_fixture.hpp"

using game::TimeUtil;
using namespace std::chrono_literals;

namespace {

// The time endpoint: answers GET /timestamp with the status and body the test sets, or holds the
// request until the test lets it go.
class TimeEndpoint {
 public:
  TimeEndpoint() {
    server_.Get("/timestamp", [this](const httplib::Request&, httplib::Response& res) {
      // Runs on the server's thread. The request is counted before the wait, so a test can see
      // that a held request has arrived. The wait gives the mutex up while it sleeps, which lets
      // release(), answer() and requests() get in.
      std::unique_lock lock(mutex_);
      ++requests_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return !holding_; });
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    // One request per connection: a connection kept alive would hold the server's stop.
    server_.set_keep_alive_max_count(1);
    // Binding happens here and not on the new thread, so the port is known and base() is usable as
    // soon as the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TimeEndpoint() {
    // The order matters. A held handler must be let go first, or the server could not finish its
    // work. Then the loop waits until the server reports that it is running, because a stop that
    // comes before the listening has begun may not end it, and the join would wait for good. The
    // loop is bounded, so it gives up after its last round.
    release();
    for (long i = 0; i < 100'000'000 && !server_.is_running(); ++i) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards requests_, holding_, status_ and body_, which the test and the server's handler use
  // from different threads.
  std::mutex mutex_;
  std::condition_variable changed_;
  int requests_ = 0;
  bool holding_ = false;
  int status_ = 200;
  std::string body_ = R"({"timestamp":1767270000999})";
};

// As a member, endpoint is built before the constructor's body asks it for its address, and it is
// destroyed before the ServiceWorld base, so the server has stopped by the time the engine goes.
struct ServerClockTest : ::testing::Test, service_test::ServiceWorld {
  TimeEndpoint endpoint;
  std::vector<std::shared_ptr<game::ServerTimeData>> callbacks;

  ServerClockTest() {
    // The settings and TimeUtil are reached through static calls and outlast a single test. They
    // are set up here and cleared again in the destructor, so an answer stored by one test can't
    // satisfy the next.
    game::Settings::merge(R"({"timeServerBaseUrl": ")" + endpoint.base() + R"("})");
    TimeUtil::reset();
    core->events().on(game::EventServerCallBack::kName, "default", [this](const std::any& p) {
      if (auto* e = std::any_cast<game::EventServerCallBack>(&p)) callbacks.push_back(e->Data);
    });
  }
  ~ServerClockTest() override {
    game::Settings::clear();
    TimeUtil::reset();
  }
  eng::HttpClient& http() { return eng::HttpClient::of(engine); }
  // Frames of 0.1 s, waiting for the network between them, until the request has come back.
  bool pumpUntilAnswered(int maxRounds = 1000) {
    for (int i = 0; i < maxRounds; ++i) {
      if (http().activeCount() == 0) return true;
      http().wait(20ms);
      frame(0.1);
    }
    // Looks once more, since the answer may have come in during the last round.
    return http().activeCount() == 0;
  }
  // Frames of 0.1 s until the task is done.
  template <class T>
  bool finish(const eng::Task<T>& task, int maxFrames = 20) {
    for (int i = 0; i < maxFrames && !task.isDone(); ++i) frame(0.1);
    return task.isDone();
  }
};

TEST_F(ServerClockTest, ASuccessStoresTheWholeSecondAndRaisesTheCallback) {
  advance(7.0);  // the application has been running a while
  auto data = TimeUtil::ServerTimeData();
  EXPECT_FALSE(data->succeeded());
  EXPECT_EQ(data->TimeStamp(), TimeUtil::GetUtcTimeStamp(true)) << "the device clock until an answer";

  auto task = TimeUtil::LodingServerTime();
  ASSERT_TRUE(pumpUntilAnswered());
  ASSERT_TRUE(finish(task));
  EXPECT_EQ(task.result(), data);
  EXPECT_TRUE(data->Suc());
  EXPECT_EQ(data->UnitxStartTimeStamp, 1767270000) << "999 ms after a whole second stores that second";
  EXPECT_EQ(data->TimeStamp(), 1767270000) << "the server's time, not moved on by the application's age";
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_EQ(callbacks[0], data);

  // The extra 0.05 s keeps a small rounding error in the summed steps from turning three whole
  // seconds into two.
  advance(3.05);
  EXPECT_EQ(data->TimeStamp(), 1767270003) << "then moved on by the real time since the answer";

  // After a success nothing more is sent.
  auto again = TimeUtil::LodingServerTime();
  ASSERT_TRUE(again.isDone());
  EXPECT_EQ(again.result(), data);
  EXPECT_EQ(TimeUtil::sentCount(), 1);
  EXPECT_EQ(endpoint.requests(), 1);
}

TEST_F(ServerClockTest, TheRequestIsLookedAtEveryHalfSecond) {
  endpoint.hold();
  auto task = TimeUtil::LodingServerTime();
  // The transfer begins at the client's next poll.
  for (int i = 0; i < 1000 && endpoint.requests() < 1; ++i) {
    // Polls the client directly instead of running frames, so the virtual clock stands still until
    // the request has reached the endpoint.
    http().poll();
    http().wait(20ms);
  }
  ASSERT_EQ(endpoint.requests(), 1);
  // Twenty frames of 0.1 s span four half-second looks, and the held request must still be
  // unanswered at each of them.
  advance(2.0, 0.1);
  EXPECT_FALSE(task.isDone()) << "an unanswered request is waited for";
  EXPECT_FALSE(TimeUtil::ServerTimeData()->Suc()) << "reading the flag while loading starts nothing new";
  EXPECT_TRUE(TimeUtil::LodingServerTime().isDone()) << "a second request returns at once";
  // A null result tells a call that was turned away during loading from one made after a success,
  // which hands back the data.
  EXPECT_EQ(TimeUtil::LodingServerTime().result(), nullptr);
  EXPECT_EQ(TimeUtil::sentCount(), 1);

  endpoint.release();
  // The answer arrives within one frame of real waiting; it is taken at the next half-second look.
  for (int i = 0; i < 1000 && http().activeCount() > 0; ++i) {
    http().wait(20ms);
    http().poll();
  }
  ASSERT_EQ(http().activeCount(), 0u);
  // The loop above ran no frames, so this is the virtual time at which the answer is already there
  // but not yet taken. The frames below are capped at 20, or 2 s, so a task that never ends fails
  // the test instead of hanging it.
  const double arrived = engine.now(eng::TimeBase::Real);
  int frames = 0;
  while (!task.isDone() && frames < 20) {
    frame(0.1);
    ++frames;
  }
  ASSERT_TRUE(task.isDone());
  // The small allowance covers the rounding of summed 0.1 s steps.
  EXPECT_LE(engine.now(eng::TimeBase::Real) - arrived, 0.5 + 1e-9);
  EXPECT_TRUE(TimeUtil::ServerTimeData()->succeeded());
}

TEST_F(ServerClockTest, FailuresFallBackToTheDeviceClockAndTheNextReadRetries) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"HTTP error", 503, R"({"timestamp":1767270000999})"},
      {"not found", 404, "nothing here"},
      {"bad body", 200, "<html>"},
      {"no timestamp", 200, R"({"time":1767270000999})"},
      {"implausible", 200, R"({"timestamp":0})"},
  };
  // All cases share one TimeUtil state, so each also shows that the failure before it does not
  // block a new request, and the sent count adds up to five.
  for (const auto& c : cases) {
    endpoint.answer(c.status, c.body);
    // Moves time on before each request, so a start stamp left over from the case before would not
    // match the current time.
    advance(1.0, 0.1);
    auto task = TimeUtil::LodingServerTime();
    ASSERT_TRUE(pumpUntilAnswered()) << c.name;
    ASSERT_TRUE(finish(task)) << c.name;
    auto data = task.result();
    EXPECT_FALSE(data->succeeded()) << c.name;
    EXPECT_EQ(data->UnitxStartTimeStamp, TimeUtil::GetUtcTimeStamp(true)) << c.name << ": restarted from the failure";
    EXPECT_TRUE(callbacks.empty()) << c.name;
  }
  EXPECT_EQ(TimeUtil::sentCount(), 5);
  endpoint.answer(200, R"({"timestamp":1767270000999})");
  // Suc() returns the flag as it stands and sends a request on the side, so it is still false here
  // although the endpoint now answers well. succeeded(), used in the loop above, only reads, which
  // is why the count stood at five.
  EXPECT_FALSE(TimeUtil::ServerTimeData()->Suc());
  EXPECT_EQ(TimeUtil::sentCount(), 6) << "a read of the flag sends the next request";
  ASSERT_TRUE(pumpUntilAnswered());
  // This retry was fired by a read and leaves no task to wait for, so 0.6 s of frames are run to
  // be sure of passing one half-second look.
  frames(6, 0.1);
  EXPECT_TRUE(TimeUtil::ServerTimeData()->Suc()) << "the retry that the read fired succeeded";
}

TEST_F(ServerClockTest, ARequestThatRunsOutOfTimeFails) {
  // These limits count in real time. With the endpoint holding the request, running out of time is
  // the only way it can end.
  TimeUtil::setRequestTimeouts(200ms, 200ms);
  endpoint.hold();
  auto task = TimeUtil::LodingServerTime();
  ASSERT_TRUE(pumpUntilAnswered());
  ASSERT_TRUE(finish(task));
  EXPECT_FALSE(TimeUtil::ServerTimeData()->succeeded());
  EXPECT_EQ(TimeUtil::ServerTimeData()->UnitxStartTimeStamp, TimeUtil::GetUtcTimeStamp(true));
  endpoint.release();
}

TEST_F(ServerClockTest, NoEndpointSetIsAFailureToo) {
  // Removes the address that the fixture's constructor merged in. The task is then done without a
  // single frame, and nothing counts as sent.
  game::Settings::clear();
  auto task = TimeUtil::LodingServerTime();
  ASSERT_TRUE(task.isDone());
  EXPECT_FALSE(task.result()->succeeded());
  EXPECT_EQ(TimeUtil::sentCount(), 0);
}

}  // namespace
