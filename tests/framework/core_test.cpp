/*
 * Checks the core's start-up: providers are registered, then initialised, then started one at a
 * time, and later told to quit. Test providers journal each phase and can be made to start slowly,
 * return an error or throw, which the core treats differently. Time passes only when the fixture
 * advances its virtual clock and runs a frame, so a test decides how far a delayed start gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "framework/core/core.hpp"

using namespace fw;

namespace {

struct Journal {
  std::vector<std::string> lines;
};

// The tag makes each instantiation a type of its own. Two providers with the same tag are the same
// type to the core, whatever their names.
template <int Tag>
struct TestProvider : IProvider {
  TestProvider(Journal& j, std::string name, int order, MaybeError result = std::nullopt, bool failTask = false,
               double startDelay = 0)
      : j(j), name(std::move(name)), order(order), result(std::move(result)), failTask(failTask), startDelay(startDelay) {}
  std::string serviceName() const override { return name; }
  int startOrder() const override { return order; }
  void registerServices(Core&) override { j.lines.push_back("register " + name); }
  eng::Task<MaybeError> init(Core&) override {
    j.lines.push_back("init " + name);
    return eng::Task<MaybeError>::fromResult(std::nullopt);
  }
  eng::Task<MaybeError> start(Core&) override { return doStart(); }
  eng::Task<MaybeError> doStart() {
    j.lines.push_back("start " + name);
    // Without a delay nothing is awaited, so the start finishes within the call and a run can be
    // complete before any frame.
    if (startDelay > 0) co_await eng::delay(startDelay);
    // Thrown inside the coroutine, this faults the task. It differs from `result`, an error handed
    // back by a task that itself succeeded.
    if (failTask) throw std::runtime_error(name + " broke");
    j.lines.push_back("started " + name);
    co_return result;
  }
  void quit() override { j.lines.push_back("quit " + name); }
  Journal& j;
  std::string name;
  int order;
  MaybeError result;
  bool failTask;
  double startDelay;
};

struct CoreFixture : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  Journal j;
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->advance(1.0 / 60);
      engine.frame();
    }
  }
};

TEST_F(CoreFixture, StartsInOrderOneAtATimeAndListsEachProviderOnce) {
  Core core;
  core.registerProvider(std::make_unique<TestProvider<1>>(j, "b", 100, std::nullopt, false, 0.5));
  core.registerProvider(std::make_unique<TestProvider<2>>(j, "c", 100));
  core.registerProvider(std::make_unique<TestProvider<3>>(j, "a", 60));
  // Same type as "c", so it is left out: the first registration wins and this name never reaches
  // the journal.
  core.registerProvider(std::make_unique<TestProvider<2>>(j, "c-again", 100));
  auto run = core.run();
  EXPECT_FALSE(run.isDone());
  // Order 60 goes first, and equal orders keep the order they were registered in. The run is now
  // held up in b's delay, so c has not begun to start.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"register a", "register b", "register c", "init a", "init b", "init c",
                                               "start a", "started a", "start b"}));
  // b waits 0.5 seconds, about 30 frames at 1/60; 40 leave room for it and for c.
  frames(40);
  ASSERT_TRUE(run.isSucceeded());
  EXPECT_EQ(core.startLog(), (std::vector<std::string>{"a", "b", "c"}));
  j.lines.clear();
  core.close();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"quit a", "quit b", "quit c"}));
}

TEST_F(CoreFixture, ErrorResultIsReportedAndStartUpGoesOn) {
  Core core;
  std::vector<std::string> failures;
  core.setStartFailureHandler([&](const std::string& n, const Error& e) { failures.push_back(n + ":" + e.message); });
  core.registerProvider(std::make_unique<TestProvider<1>>(j, "x", 100, Error{"X Error On Start", 406}));
  core.registerProvider(std::make_unique<TestProvider<2>>(j, "y", 100));
  auto run = core.run();
  EXPECT_TRUE(run.isSucceeded());
  EXPECT_EQ(failures, std::vector<std::string>{"x:X Error On Start"});
  // The log lists x although it returned an error: it records that a start was made, not how it
  // ended.
  EXPECT_EQ(core.startLog(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(core.isStarted());
}

TEST_F(CoreFixture, FailedStartTaskEndsTheRun) {
  struct Hooks : IBootstrap {
    bool started = false;
    void onStart(Core&) override { started = true; }
  } hooks;  // outlives the core, which calls its quit hook when it closes
  Core core;
  core.addBootstrap(&hooks);
  core.registerProvider(std::make_unique<TestProvider<1>>(j, "x", 100, std::nullopt, true));
  core.registerProvider(std::make_unique<TestProvider<2>>(j, "y", 100));
  auto run = core.run();
  // A thrown exception ends the run where a returned error does not: y is not started and the
  // start hook is not called. The exception comes out again when the result is asked for.
  ASSERT_TRUE(run.isFaulted());
  EXPECT_THROW(run.result(), std::runtime_error);
  EXPECT_EQ(core.startLog(), std::vector<std::string>{"x"});
  EXPECT_FALSE(hooks.started);
}

}  // namespace
