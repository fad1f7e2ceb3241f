#pragma once
#include <memory>
#include <string>

namespace eng::native {

// What the device tells about itself. The phone asks its system each time; the desktop answers
// from fields that the program or a test sets.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The system's own description, e.g. "Android OS 14 / API-34 (UP1A.231005.007/...)".
  virtual std::string operatingSystem() const = 0;
  // False only when the device knows that no network is reachable at all.
  virtual bool internetReachable() const = 0;
  // The system language as the engine names it ("English", "ChineseTraditional", ...).
  virtual std::string systemLanguage() const = 0;
  // The default locale's language code ("en") and country code ("US").
  virtual std::string localeLanguage() const = 0;
  virtual std::string localeCountry() const = 0;
  // The application's package identifier.
  virtual std::string applicationIdentifier() const = 0;
};

class DesktopDeviceInfo final : public DeviceInfo {
 public:
  std::string operatingSystem() const override { return os; }
  bool internetReachable() const override { return reachable; }
  std::string systemLanguage() const override { return language; }
  std::string localeLanguage() const override { return locale; }
  std::string localeCountry() const override { return country; }
  std::string applicationIdentifier() const override { return identifier; }

  // The desktop cannot tell whether the network is up without trying it, so it says yes and lets
  // the requests fail on their own.
  std::string os = "Linux";
  bool reachable = true;
  std::string language = "English";
  std::string locale = "en";
  std::string country = "US";
  std::string identifier = "com.Pellmark.Linkmore";
};

// The device of this platform; tests may replace it (a null pointer puts a new desktop one back).
DeviceInfo& platformDeviceInfo();
void setPlatformDeviceInfo(std::shared_ptr<DeviceInfo> info);

}  // namespace eng::native
