/*
 * Checks the queue that carries native messages to components by object name. Posting only stores
 * a message; a later engine frame looks up the object and calls its receiver. Timed messages wait
 * for their due time and can be cancelled until then. The fixture drives everything with a virtual
 * clock, so no test really waits.
 */
#include "engine/native/native_messages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "tests/support/log_capture.hpp"

using eng::native::NativeMessages;

namespace {

// Notes each message as "method:text" in the fixture's list, then runs the optional hook. The seen
// pointer must be set before a message arrives, since it is used without a check.
struct Recorder final : eng::native::NativeMessageReceiver {
  std::vector<std::string>* seen = nullptr;
  std::function<void(const std::string&)> onMessage;
  void onNativeMessage(const std::string& method, const std::string& text) override {
    seen->push_back(method + ":" + text);
    if (onMessage) onMessage(method);
  }
};

struct MessagesTest : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  std::vector<std::string> seen;

  Recorder* receiver(const std::string& name) {
    auto* r = engine.createObject(name)->addComponent<Recorder>();
    r->seen = &seen;
    return r;
  }
  void frame(double dt = 0.1) {
    clock->advance(dt);
    engine.frame();
  }
};

TEST_F(MessagesTest, AMessageArrivesOnALaterFrameInPostingOrder) {
  receiver("NativeInternalObject");
  frame();
  auto& m = NativeMessages::of(engine);
  m.post("NativeInternalObject", "first", "1");
  m.post("NativeInternalObject", "second", "2");
  EXPECT_TRUE(seen.empty()) << "never inside the call that posts";
  frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "second:2"}));
}

TEST_F(MessagesTest, AReceiverPostingWhileItIsCalledHearsTheReplyNextFrame) {
  auto* r = receiver("Obj");
  frame();
  auto& m = NativeMessages::of(engine);
  // The reply is posted while the queue is being delivered. It must wait for the next frame;
  // otherwise two objects answering each other could keep one frame going forever.
  r->onMessage = [&](const std::string& method) {
    if (method == "ping") m.post("Obj", "pong", "");
  };
  m.post("Obj", "ping", "");
  frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"ping:"}));
  frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"ping:", "pong:"}));
}

TEST_F(MessagesTest, TimedMessagesWaitForTheRealClockAndGoOutInTimeOrder) {
  receiver("Obj");
  frame();
  auto& m = NativeMessages::of(engine);
  const double now = engine.time().realtime;
  m.postAt(now + 2.0, "Obj", "late", "");
  const auto cancelled = m.postAt(now + 1.0, "Obj", "cancelled", "");
  m.postAt(now + 1.0, "Obj", "early", "");
  EXPECT_TRUE(m.cancel(cancelled));
  // The first cancel removed the message, so its id no longer matches anything.
  EXPECT_FALSE(m.cancel(cancelled));
  // 0.9 s have passed and the earliest message is due at 1.0 s.
  frame(0.9);
  EXPECT_TRUE(seen.empty());
  // The total is now 2.4 s, past both 1.0 and 2.0, although "late" was posted first.
  frame(1.5);  // both are due now: the earlier due time first
  EXPECT_EQ(seen, (std::vector<std::string>{"early:", "late:"}));
  EXPECT_EQ(m.pendingCount(), 0u);
}

TEST_F(MessagesTest, MessagesForAMissingOrInactiveObjectAreDroppedWithALogLine) {
  auto* r = receiver("Obj");
  frame();
  test_support::LogCapture log;
  auto& m = NativeMessages::of(engine);
  m.post("Nobody", "x", "");
  // The object still exists by name but is inactive, which is enough for the message to be dropped
  // instead of kept for later.
  r->gameObject().setActive(false);
  m.post("Obj", "y", "");
  frame();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(log.contains("Nobody"));
  r->gameObject().setActive(true);
  engine.destroy(&r->gameObject());
  frame();
  m.post("Obj", "z", "");
  frame();
  EXPECT_TRUE(seen.empty()) << "a destroyed receiver hears nothing";
}

}  // namespace
