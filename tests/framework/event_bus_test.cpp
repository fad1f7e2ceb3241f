/*
 * Records handler calls in local variables and compares them, or the handler count, after each
 * emit. Together the tests fix the call order, what a change made during an emit does, and how
 * handlers leave by id, owner token or subscription scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/event_bus.hpp"

using namespace fw;

TEST(EventBus, NewestHandlerFirstAndGroupsApart) {
  EventBus bus;
  std::vector<std::string> seen;
  bus.on("E", "default", [&](const std::any&) { seen.push_back("first"); });
  bus.on("E", "default", [&](const std::any&) { seen.push_back("second"); });
  bus.on("E", "other", [&](const std::any&) { seen.push_back("other"); });
  bus.emit("E", "default");
  EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));
}

TEST(EventBus, DispatchWorksOnASnapshot) {
  EventBus bus;
  std::vector<std::string> seen;
  std::uint64_t victim = 0;
  bus.on("E", "g", [&](const std::any&) { seen.push_back("victim"); });
  // Relies on a new bus giving its first registration id 1; with another id, off() would miss that
  // handler and it would still run.
  victim = 1;
  bus.on("E", "g", [&](const std::any&) {
    seen.push_back("adder");
    bus.on("E", "g", [&](const std::any&) { seen.push_back("late"); });
    bus.off(victim);
  });
  bus.emit("E", "g");
  EXPECT_EQ(seen, std::vector<std::string>{"adder"});  // the added one waits, the removed one is skipped
  seen.clear();
  bus.emit("E", "g");
  // This emit adds another "late", which again waits for the next one.
  EXPECT_EQ(seen, (std::vector<std::string>{"late", "adder"}));
}

TEST(EventBus, PayloadArrivesAndOwnerTokenRemovesTheHandler) {
  EventBus bus;
  int got = 0;
  eng::CancellationSource owner;
  bus.on("E", "g", [&](const std::any& p) { got = std::any_cast<int>(p); }, owner.token());
  bus.emit("E", "g", 5);
  EXPECT_EQ(got, 5);
  owner.cancel();
  EXPECT_EQ(bus.handlerCount("E", "g"), 0u);
  {
    auto sub = bus.subscribe("E", "g", [&](const std::any&) { got = -1; });
    EXPECT_EQ(bus.handlerCount("E", "g"), 1u);
  }
  EXPECT_EQ(bus.handlerCount("E", "g"), 0u);
}
