/*
 * Checks the in-memory notification recorder: channels must be initialized before schedule()
 * accepts them, and a pending entry is identified by its channel and delivery time together.
 */
#include "engine/native/local_notifications.hpp"

#include <gtest/gtest.h>

namespace {

using eng::native::LocalNotification;
using eng::native::RecordingNotifications;

LocalNotification at(std::int64_t ms, const char* title = "t") {
  LocalNotification n;
  n.title = title;
  n.deliveryLocalMs = ms;
  return n;
}

TEST(RecordingNotifications, KeepsOnePerChannelAndTimeAndRefusesUnknownChannels) {
  RecordingNotifications n;
  EXPECT_EQ(n.schedule(at(1), "A"), nullptr) << "no channel yet";
  n.initialize({{"A", "Channel A", "first"}, {"B", "Channel B", "second"}});
  // Initializing a known channel again updates its description and leaves channel B in place.
  n.initialize({{"A", "Channel A", "renamed"}});
  ASSERT_EQ(n.channels().size(), 2u);
  EXPECT_EQ(n.channels()[0].description, "renamed");
  ASSERT_NE(n.schedule(at(1, "old"), "A"), nullptr);
  n.schedule(at(2), "A");
  n.schedule(at(1), "B");
  // Same channel and time as "old", so it replaces that entry and moves to the back: four accepted
  // calls, three pending.
  auto* again = n.schedule(at(1, "new"), "A");
  ASSERT_NE(again, nullptr);
  // The returned pointer refers to the pending entry itself, so this change shows up in pending().
  again->reschedule = true;
  EXPECT_EQ(n.pending().size(), 3u);
  EXPECT_EQ(n.scheduledCount(), 4);
  EXPECT_EQ(n.pending().back().notification.title, "new");
  EXPECT_TRUE(n.pending().back().reschedule);
  n.cancel(n.pending().front().id);
  EXPECT_EQ(n.pending().size(), 2u);
}

}  // namespace
