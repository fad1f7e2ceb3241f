#pragma once
#include <optional>
#include <string>

#include "game/services/time/date_time.hpp"

namespace eng::native {
class LocalNotifications;
}

namespace game {

// The draw reminders: three local notifications a day on the device's clock.
class INotify {
 public:
  virtual ~INotify() = default;
  virtual void Init() = 0;
};

class NotifyController final : public INotify {
 public:
  static constexpr const char* NOTIFY_LOTTO_CHANNEL = "LOTTO_CHANNEL";
  static constexpr const char* kTitle = "The lottery is drawn!";
  static constexpr const char* kBody = "Congratulations to the lucky winners! Come to claim the rich prize!";
  static constexpr int kHours[] = {8, 14, 22};

  // Registers the channel and schedules a reminder for the next 08:00, 14:00 and 22:00 of the
  // device's clock. Calling it again reschedules: the reminders replace the earlier ones.
  void Init() override;
  // One reminder at a local time of the device.
  void CreateNotification(const DateTime& deliveryLocal);
  void SendNotification(const std::string& title, const std::string& body, const DateTime& deliveryLocal,
                        std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                        const std::string& smallIcon, const std::string& largeIcon);

 private:
  eng::native::LocalNotifications* manager_ = nullptr;
};

}  // namespace game
