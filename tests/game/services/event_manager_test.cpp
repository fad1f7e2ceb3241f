/*
 * Checks how EventManager delivers a typed event to handler functions and to listener objects, and
 * what registering, removing, Start and Quit do to each of the two. Tests register on the started
 * manager, call it with an event, and compare what was written to calls or to Recorder::seen.
 */
#include "game/services/event/event_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Money : game::IEventData {
  float value = 0;
};
struct RedeemOne : game::IEventData {
  std::string name;
};

// One method receives the events of different types; as gives null for a payload of another type,
// so an event adds just the line of its own type.
struct Recorder : game::IEventListener {
  std::vector<std::string> seen;
  void OnEventHandler(const game::EventPayload& p) override {
    if (auto* r = p.as<RedeemOne>()) seen.push_back("listener:" + r->name);
    if (p.as<Money>()) seen.push_back("listener:money");
  }
};

struct EventManagerTest : ::testing::Test {
  game::EventManager events;
  std::vector<std::string> calls;
  void SetUp() override { ASSERT_TRUE(events.Start().isSucceeded()); }
};

TEST_F(EventManagerTest, AHandlerRegisteredTwiceRunsOnceAndOnlyForItsType) {
  game::EventHandler<RedeemOne> h = [this](const RedeemOne& e) { calls.push_back("h:" + e.name); };
  // A copy counts as the same handler: registering it adds nothing, and removing it takes the
  // original out.
  auto copy = h;
  events.Register(h);
  events.Register(copy);
  events.Call(RedeemOne{{}, "gift"});
  events.Call(Money{{}, 1.5f});
  EXPECT_EQ(calls, std::vector<std::string>{"h:gift"});

  events.Remove(copy);
  events.Call(RedeemOne{{}, "again"});
  EXPECT_EQ(calls.size(), 1u) << "a copy of a handler removes it";
}

TEST_F(EventManagerTest, HandlersRunInRegistrationOrderThenListenersOfTheSameType) {
  Recorder listener;
  game::EventHandler<RedeemOne> a = [this](const RedeemOne&) { calls.push_back("a"); };
  game::EventHandler<RedeemOne> b = [this](const RedeemOne&) { calls.push_back("b"); };
  events.Register<RedeemOne>(listener);
  // A listener stored twice under one type is still told once.
  events.Register<RedeemOne>(listener);
  events.Register(a);
  events.Register(b);
  events.Call(RedeemOne{{}, "x"});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(listener.seen, std::vector<std::string>{"listener:x"});

  // The recorder could handle Money, so its silence shows that the type given to Register decides.
  events.Call(Money{});
  EXPECT_EQ(listener.seen.size(), 1u) << "listeners are reached only by the type they were stored under";
  events.Remove<RedeemOne>(listener);
  events.Call(RedeemOne{{}, "y"});
  EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(EventManagerTest, ACallGoesOverTheHandlersItBeganWith) {
  game::EventHandler<RedeemOne> late = [this](const RedeemOne&) { calls.push_back("late"); };
  game::EventHandler<RedeemOne> removed = [this](const RedeemOne&) { calls.push_back("removed"); };
  // Changes the registrations in the middle of a call. A handler added now waits for the next
  // call, while one removed now is skipped even though its turn had not come.
  game::EventHandler<RedeemOne> first = [&](const RedeemOne&) {
    calls.push_back("first");
    events.Register(late);
    events.Remove(removed);
  };
  events.Register(first);
  events.Register(removed);
  events.Call(RedeemOne{});
  EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "added meanwhile: not called; removed meanwhile: not called";
  calls.clear();
  events.Call(RedeemOne{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventManagerTest, QuitDropsTheHandlersButKeepsTheListeners) {
  Recorder listener;
  game::EventHandler<RedeemOne> h = [this](const RedeemOne&) { calls.push_back("h"); };
  events.Register(h);
  events.Register<RedeemOne>(listener);
  events.Quit();
  events.Call(RedeemOne{{}, "after"});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(listener.seen, std::vector<std::string>{"listener:after"});
}

// A handler registered before Start is dropped rather than queued, and Call and Quit do nothing
// harmful in that state.
TEST(EventManager, BeforeItsStartNothingIsKept) {
  game::EventManager events;
  int n = 0;
  events.Register(game::EventHandler<Money>([&](const Money&) { ++n; }));
  events.Call(Money{});
  events.Quit();
  EXPECT_EQ(n, 0);
}

}  // namespace
