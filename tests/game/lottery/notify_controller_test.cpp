/*
 * Checks that the notification controller plans three draw reminders at the device's next 08:00,
 * 14:00 and 22:00. Init registers one channel and hands the reminders to the platform's
 * notification manager, which the tests replace with one that records them. That manager is set
 * globally, so it must be in place before Init and be taken out afterwards.
 */
#include "game/lottery/notify/notify_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/native/local_notifications.hpp"
#include "tests/support/zoned_clock.hpp"

namespace {

using game::DateTime;

// Members are built in the order they are declared, so the time zone is set before the clock and
// the engine exist.
struct ReminderWorld {
  test_support::ScopedTimeZone zone;
  std::shared_ptr<test_support::ZonedVirtualClock> clock;
  eng::Engine engine;
  std::shared_ptr<eng::native::RecordingNotifications> recorder = std::make_shared<eng::native::RecordingNotifications>();
  ReminderWorld(const char* tz, std::int64_t unixSeconds)
      : zone(tz), clock(std::make_shared<test_support::ZonedVirtualClock>(unixSeconds * 1000)), engine(eng::EngineConfig{clock}) {
    eng::native::setPlatformNotifications(recorder);
  }
  // Without this the global setting would carry over into the next test.
  ~ReminderWorld() { eng::native::setPlatformNotifications(nullptr); }
  std::vector<DateTime> times() const {
    std::vector<DateTime> out;
    // The stored milliseconds are already local time. Marking them as Local lets them be compared
    // with at() without another zone conversion.
    for (const auto& p : recorder->pending()) out.push_back(DateTime(p.notification.deliveryLocalMs, game::DateTimeKind::Local));
    return out;
  }
};

// Device-local hour on a day in July 2026, the month all these tests run in.
DateTime at(int day, int hour) { return DateTime::fromCivil(2026, 7, day, hour, 0, 0, 0, game::DateTimeKind::Local); }

TEST(DrawReminders, ThreeRemindersAtTheNextEightFourteenAndTwentyTwoOfTheDevice) {
  // UTC+2 in summer: 11:59 UTC is 13:59 on the device.
  struct Case {
    std::int64_t unix;
    std::vector<DateTime> expected;
  };
  const std::int64_t day = 1782864000;  // 2026-07-01T00:00Z
  // A reminder has to lie strictly in the future. At 12:00 UTC it is exactly 14:00 on the device,
  // so that one moves to the next day; at 20:30 UTC, 22:30 local, all three do. The list keeps the
  // order 8, 14, 22 even when the dates do not rise.
  const Case cases[] = {
      {day + 11 * 3600 + 59 * 60, {at(2, 8), at(1, 14), at(1, 22)}},
      {day + 12 * 3600, {at(2, 8), at(2, 14), at(1, 22)}},
      {day + 20 * 3600 + 30 * 60, {at(2, 8), at(2, 14), at(2, 22)}},
  };
  for (const auto& c : cases) {
    ReminderWorld w("CET-1CEST,M3.5.0,M10.5.0/3", c.unix);
    game::NotifyController notify;
    notify.Init();
    EXPECT_EQ(w.times(), c.expected) << c.unix;
    ASSERT_EQ(w.recorder->channels().size(), 1u);
    EXPECT_EQ(w.recorder->channels()[0],
              (eng::native::NotificationChannel{"LOTTO_CHANNEL", "Lotto Channel", "Lotto Channel Notification"}));
    for (const auto& p : w.recorder->pending()) {
      EXPECT_EQ(p.channelId, "LOTTO_CHANNEL");
      EXPECT_EQ(p.notification.title, "The lottery is drawn!");
      EXPECT_EQ(p.notification.body, "Congratulations to the lucky winners! Come to claim the rich prize!");
      EXPECT_EQ(p.notification.group, "LOTTO_CHANNEL");
      EXPECT_FALSE(p.notification.badgeNumber);
      EXPECT_TRUE(p.notification.smallIcon.empty());
      EXPECT_TRUE(p.reschedule);
    }
  }
}

TEST(DrawReminders, ARescheduleReplacesTheRemindersOfTheSameTime) {
  ReminderWorld w("UTC0", 1782864000 + 9 * 3600);
  game::NotifyController first;
  first.Init();
  game::NotifyController second;  // the next start-up
  second.Init();
  // Both start-ups schedule three, six in total, but the second set takes the place of the first.
  EXPECT_EQ(w.recorder->scheduledCount(), 6);
  EXPECT_EQ(w.recorder->pending().size(), 3u) << "never two of one";
  // A manager that keeps everything it is given still ends with three.
  struct KeepAll final : eng::native::LocalNotifications {
    std::vector<eng::native::NotificationChannel> ch;
    std::vector<eng::native::PendingNotification> p;
    int next = 1;
    void initialize(const std::vector<eng::native::NotificationChannel>& c) override { ch = c; }
    const std::vector<eng::native::NotificationChannel>& channels() const override { return ch; }
    eng::native::PendingNotification* schedule(const eng::native::LocalNotification& n, const std::string& id) override {
      // Nothing is replaced here, not even a reminder for the same time. The pointer returned
      // below holds only until the next push_back, which may move the elements.
      p.push_back({next++, id, n, false});
      return &p.back();
    }
    // The only way anything leaves this manager, so a count of three after two start-ups means the
    // controller cancelled the old set itself.
    void cancel(int id) override { std::erase_if(p, [id](const auto& x) { return x.id == id; }); }
    const std::vector<eng::native::PendingNotification>& pending() const override { return p; }
  };
  auto keep = std::make_shared<KeepAll>();
  eng::native::setPlatformNotifications(keep);
  // Two separate controllers, as after a restart: b has no memory of what a scheduled and can
  // learn of it only from the manager.
  game::NotifyController a, b;
  a.Init();
  b.Init();
  EXPECT_EQ(keep->p.size(), 3u);
}

}  // namespace
