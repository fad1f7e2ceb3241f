/*
 * Turns each hour of kHours into its next local occurrence and hands it to the platform's
 * notification manager. Init registers the channel first, then goes through CreateNotification to
 * SendNotification, which cancels a pending entry of the same channel and time before it schedules
 * the new one.
 */
#include "game/lottery/notify/notify_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/native/local_notifications.hpp"

namespace game {

void NotifyController::Init() {
  manager_ = &eng::native::platformNotifications();
  manager_->initialize({{NOTIFY_LOTTO_CHANNEL, "Lotto Channel", "Lotto Channel Notification"}});
  const DateTime now = DateTime::localNow(deviceClock());
  const DateTime today = now.date();
  for (int hour : kHours) {
    DateTime t = today.addSeconds(static_cast<std::int64_t>(hour) * 3600);
    // At exactly 14:00 the 14:00 reminder moves to tomorrow, while 22:00 stays today.
    if (now >= t) t = t.addDays(1);
    CreateNotification(t);
  }
}

void NotifyController::CreateNotification(const DateTime& deliveryLocal) {
  eng::Log::info("Notification : {}", deliveryLocal.toString());
  SendNotification(kTitle, kBody, deliveryLocal, std::nullopt, true, NOTIFY_LOTTO_CHANNEL, "", "");
}

void NotifyController::SendNotification(const std::string& title, const std::string& body, const DateTime& deliveryLocal,
                                        std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                                        const std::string& smallIcon, const std::string& largeIcon) {
  // Allows a call before Init, though the channel is registered only there.
  if (!manager_) manager_ = &eng::native::platformNotifications();
  eng::native::LocalNotification n;
  n.title = title;
  n.body = body;
  n.group = channelId.empty() ? NOTIFY_LOTTO_CHANNEL : channelId;
  n.deliveryLocalMs = deliveryLocal.msSinceEpoch();
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  if (badgeNumber) n.badgeNumber = badgeNumber;
  // Never two reminders of one channel and time, whatever the manager keeps from earlier runs.
  const std::string channel = n.group;
  // The scan starts afresh after each cancel, because cancelling may change the list being walked.
  // It ends with a pass that finds no match.
  for (bool found = true; found;) {
    found = false;
    for (const auto& p : manager_->pending()) {
      if (p.channelId == channel && p.notification.deliveryLocalMs == n.deliveryLocalMs) {
        manager_->cancel(p.id);
        found = true;
        break;
      }
    }
  }
  if (auto* pending = manager_->schedule(n, channel)) pending->reschedule = reschedule;
}

}  // namespace game
