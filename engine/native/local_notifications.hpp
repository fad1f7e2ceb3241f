#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::native {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool operator==(const NotificationChannel&) const = default;
};

// A notification to be shown at a time of the device's local wall clock.
struct LocalNotification {
  std::string title;
  std::string body;
  std::string group;
  std::int64_t deliveryLocalMs = 0;  // local wall-clock milliseconds since 1970-01-01 00:00 local
  std::string smallIcon;
  std::string largeIcon;
  std::optional<int> badgeNumber;
  bool operator==(const LocalNotification&) const = default;
};

struct PendingNotification {
  int id = 0;
  std::string channelId;
  LocalNotification notification;
  bool reschedule = false;  // scheduled again after the device restarts
};

// The phone's local notifications: channels, and notifications scheduled for later.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void initialize(const std::vector<NotificationChannel>& channels) = 0;
  virtual const std::vector<NotificationChannel>& channels() const = 0;
  // Schedules on a channel; returns the pending entry (null when the channel is unknown), valid
  // until the next call on the manager.
  virtual PendingNotification* schedule(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void cancel(int id) = 0;
  virtual const std::vector<PendingNotification>& pending() const = 0;
};

// The desktop keeps what would be scheduled, so that tests and the log can tell; a scheduling of
// the same channel and delivery time replaces the earlier one.
class RecordingNotifications final : public LocalNotifications {
 public:
  void initialize(const std::vector<NotificationChannel>& channels) override;
  const std::vector<NotificationChannel>& channels() const override { return channels_; }
  PendingNotification* schedule(const LocalNotification& notification, const std::string& channelId) override;
  void cancel(int id) override;
  const std::vector<PendingNotification>& pending() const override { return pending_; }
  int scheduledCount() const { return scheduled_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<PendingNotification> pending_;
  int nextId_ = 1;
  int scheduled_ = 0;
};

// The notifications of this platform; tests may replace them (a null pointer puts a new
// recording one back).
LocalNotifications& platformNotifications();
void setPlatformNotifications(std::shared_ptr<LocalNotifications> n);

}  // namespace eng::native
