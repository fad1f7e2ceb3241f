/*
 * Keeps notifications in a list instead of showing them. A channel must be registered through
 * initialize before schedule accepts its id, and a pending entry stays until it is cancelled or
 * replaced, even when its time has passed.
 */
#include "engine/native/local_notifications.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng::native {
namespace {
std::shared_ptr<LocalNotifications>& slot() {
  static std::shared_ptr<LocalNotifications> n = std::make_shared<RecordingNotifications>();
  return n;
}
}  // namespace

void RecordingNotifications::initialize(const std::vector<NotificationChannel>& channels) {
  for (const auto& c : channels) {
    // Channels merge by id: a known one is overwritten in place, and those absent from the new
    // list stay.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& k) { return k.id == c.id; });
    if (it == channels_.end())
      channels_.push_back(c);
    else
      *it = c;
  }
}

PendingNotification* RecordingNotifications::schedule(const LocalNotification& notification, const std::string& channelId) {
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; })) {
    Log::warning("notification \"{}\" not scheduled: no channel \"{}\"", notification.title, channelId);
    return nullptr;
  }
  std::erase_if(pending_, [&](const PendingNotification& p) {
    return p.channelId == channelId && p.notification.deliveryLocalMs == notification.deliveryLocalMs;
  });
  // Counts accepted schedulings, replacements included: two for the same channel and time give a
  // count of 2 but one pending entry, which carries the newer id.
  ++scheduled_;
  pending_.push_back(PendingNotification{nextId_++, channelId, notification, false});
  return &pending_.back();
}

void RecordingNotifications::cancel(int id) {
  std::erase_if(pending_, [id](const PendingNotification& p) { return p.id == id; });
}

LocalNotifications& platformNotifications() { return *slot(); }
void setPlatformNotifications(std::shared_ptr<LocalNotifications> n) {
  slot() = n ? std::move(n) : std::make_shared<RecordingNotifications>();
}

}  // namespace eng::native
