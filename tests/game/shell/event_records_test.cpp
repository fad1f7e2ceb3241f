/*
 * Checks the event records and the typed helpers that carry them over the core's event bus. The
 * record's type name is the event name, the group is "default", and the record travels as a
 * std::any that a handler casts back.
 */
#include <gtest/gtest.h>

#include "framework/core/core.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

using namespace game;

TEST(EventRecords, ConstructorsKeepWhatTheyAreGiven) {
  EventGameStausChange status(EGameStatus::ToFail);
  EXPECT_FALSE(status.AdditionInfo.has_value());
  EventTipMessage tip("Exactly this, unchanged");
  EXPECT_EQ(tip.Message, "Exactly this, unchanged");
  EXPECT_EQ(tip.TipStaus, EventTipMessage::Staus::EAutoKill);
  EventMaskSwitch mask(true, 0.5f);
  EXPECT_EQ(mask.Color, (eng::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(mask.Duration, 0.5f);
  EXPECT_TRUE(mask.IsFadeToZero);
  EXPECT_EQ(EventTipMessage::NetworkError().Message, "Server time loading failed!");
}

TEST(EventRecords, TypedHelpersUseTheRecordNameInTheDefaultGroup) {
  // The core has to exist before the static KorvexEx calls, which are not handed one.
  fw::Core core;
  int seen = 0;
  core.events().on("EventToUIRedPoint", "default", [&](const std::any& p) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (auto* r = std::any_cast<EventToUIRedPoint>(&p)) seen += r->IsTip ? 1 : 0;
  });
  KorvexEx::Call(EventToUIRedPoint(true, "taskreward"));
  EXPECT_EQ(seen, 1);
  // A handler of another record ignores this payload.
  int other = 0;
  KorvexEx::Register<EventToUIResReward>([&](const EventToUIResReward&) { ++other; });
  core.events().emit("EventToUIResReward", "default", 42);
  EXPECT_EQ(other, 0);
}
