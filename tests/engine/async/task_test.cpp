/*
 * Tests of coroutine tasks, delays and interval timers on an engine whose virtual clock moves only
 * when a test steps it. Small coroutines write to logs and flags owned by the test, which then
 * counts frames to check when each wait ends, how failures and cancellation reach the waiter, and
 * what a destroyed owner or a shutdown stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

using namespace eng;

namespace {

// The clock is declared before the engine because the engine's initialiser uses it.
struct AsyncFixture : ::testing::Test {
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  AsyncFixture() { Scheduler::of(engine); }
  void step(double dt = 1.0 / 60) {
    // The clock moves first, so the frame already sees the new time.
    clock->advance(dt);
    engine.frame();
  }
  void steps(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) step(dt);
  }
};

Task<int> addLater(int a, int b, std::vector<std::string>& log) {
  log.push_back("begin");
  co_await delay(1.0);
  log.push_back("after delay");
  co_return a + b;
}

Task<void> outer(std::vector<std::string>& log, int& out) {
  out = co_await addLater(2, 3, log);
  log.push_back("outer done");
}

using Tasks = AsyncFixture;

// The call itself runs as far as the first delay, so "begin" is logged before any frame. 59 frames
// are 0.98 s, short of the delay. Two more steps pass 1 s with a frame to spare for the rounding
// of 1/60.
TEST_F(Tasks, StartEagerlyAndResumeAfterGameTime) {
  std::vector<std::string> log;
  int out = 0;
  auto t = outer(log, out);
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  steps(59);
  EXPECT_FALSE(t.isDone());
  step();
  step();
  EXPECT_TRUE(t.isSucceeded());
  EXPECT_EQ(out, 5);
  EXPECT_EQ(log.back(), "outer done");
}

Task<void> thrower() {
  // The wait makes the failure happen on resuming, not during the call that starts the task.
  co_await nextFrame();
  throw std::runtime_error("boom");
}

Task<std::string> catcher() {
  try {
    co_await thrower();
  } catch (const std::exception& e) {
    co_return std::string(e.what());
  }
  co_return std::string("no error");
}

TEST_F(Tasks, FailuresPropagateToTheAwaiter) {
  auto t = catcher();
  step();
  ASSERT_TRUE(t.isDone());
  EXPECT_EQ(t.result(), "boom");
}

TEST_F(Tasks, ClocksAreIndependent) {
  auto game = delay(1.0, TimeBase::Game);
  auto unscaled = delay(1.0, TimeBase::Unscaled);
  auto real = delay(1.0, TimeBase::Real);
  engine.setTimeScale(0);
  // 70 frames are about 1.17 s, enough for each 1 s delay whose clock is running. At time scale 0
  // the game clock stands still.
  steps(70);
  EXPECT_FALSE(game.isDone());
  EXPECT_TRUE(unscaled.isDone());
  EXPECT_TRUE(real.isDone());
  engine.setTimeScale(1);
  steps(70);
  EXPECT_TRUE(game.isDone());
}

// Cancellation arrives as an exception out of the wait, so exactly one of the two flags is set
// when the task ends either way.
Task<void> waitOnOwner(CancellationToken token, bool& resumed, bool& canceled) {
  try {
    co_await delay(5.0, TimeBase::Game, token);
    resumed = true;
  } catch (const OperationCanceled&) {
    canceled = true;
  }
}

TEST_F(Tasks, DestroyingTheOwnerCancelsItsWaits) {
  auto* owner = engine.createObject("owner");
  bool resumed = false, canceled = false;
  auto t = waitOnOwner(owner->destroyToken(), resumed, canceled);
  engine.destroy(owner);
  step();
  EXPECT_TRUE(canceled);
  EXPECT_FALSE(resumed);
  // 400 frames are about 6.7 s, past the 5 s delay, so a wait that was still alive would have
  // resumed by now.
  steps(400);
  EXPECT_FALSE(resumed);
}

TEST_F(Tasks, FramesAndWaitUntil) {
  int frames = 0;
  bool flag = false;
  auto f = delayFrames(3);
  auto w = waitUntil([&] { return flag; });
  step(); ++frames;
  step(); ++frames;
  EXPECT_FALSE(f.isDone());
  step(); ++frames;
  EXPECT_TRUE(f.isDone());
  EXPECT_FALSE(w.isDone());
  flag = true;
  // The condition is looked at by the frame, so the changed flag needs one more step to be
  // noticed.
  step();
  EXPECT_TRUE(w.isDone());
}

// Even a delay of zero gives up the rest of the frame: one step counts 1, not 5, so such a loop
// cannot run through within a single frame.
TEST_F(Tasks, ZeroDelayLoopYieldsEachFrame) {
  int count = 0;
  auto loop = [&]() -> Task<void> {
    for (int i = 0; i < 5; ++i) {
      co_await delay(0);
      ++count;
    }
  };
  auto t = loop();
  step();
  EXPECT_EQ(count, 1);
  steps(4);
  EXPECT_EQ(count, 5);
}

TEST_F(Tasks, WhenAnyGivesTheFirstToFinish) {
  auto race = whenAny({delay(2.0), delay(0.5), delay(1.0)});
  steps(40);
  ASSERT_TRUE(race.isDone());
  // The result is the index of the first to finish: the 0.5 s delay at index 1, done within the 40
  // frames (0.67 s).
  EXPECT_EQ(race.result(), 1u);
  auto all = whenAll({delay(0.1), delay(0.2)});
  steps(20);
  EXPECT_TRUE(all.isSucceeded());
}

TEST_F(Tasks, BrokenPromiseEndsTheWaiter) {
  auto tcs = std::make_unique<TaskCompletionSource<int>>();
  auto t = tcs->task();
  // Destroying the source before it has a result faults its task at once, with no frame needed.
  tcs.reset();
  ASSERT_TRUE(t.isFaulted());
  EXPECT_THROW(t.result(), BrokenPromise);
}

TEST_F(Tasks, ShutdownCancelsPendingWaits) {
  bool resumed = false, canceled = false;
  // With an empty token no owner can cancel the wait, so the cancellation has to come from
  // shutdown, and it does so without another frame.
  auto t = waitOnOwner({}, resumed, canceled);
  engine.shutdown();
  EXPECT_TRUE(canceled);
}

TEST_F(Tasks, ForgottenFailureIsLogged) {
  std::vector<std::string> lines;
  auto old = Log::setSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  thrower().forget("thrower");
  step();
  // Restored before the assertions, since a failing ASSERT leaves the test and the sink refers to
  // a local.
  Log::setSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "thrower failed: boom");
}

using Timers = AsyncFixture;

TEST_F(Timers, IntervalTicksUntilDisposed) {
  int ticks = 0;
  auto sub = interval(1.0, TimeBase::Game, [&] { ++ticks; });
  // 181 frames are 3.02 s: three whole intervals and one frame to spare for rounding.
  steps(181);
  EXPECT_EQ(ticks, 3);
  sub.dispose();
  steps(120);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, IntervalEndsWithItsOwner) {
  int ticks = 0;
  auto* owner = engine.createObject("owner");
  // Detached, so no subscription is kept to dispose of and only the owner's token ends the ticks.
  interval(0.5, TimeBase::Game, [&] { ++ticks; }, owner->destroyToken()).detach();
  steps(31);
  EXPECT_EQ(ticks, 1);
  engine.destroy(owner);
  steps(120);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
