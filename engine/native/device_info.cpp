/*
 * Keeps one shared device object, built on first use as the desktop one; a reference taken from it
 * must not outlive a replacement.
 */
#include "engine/native/device_info.hpp"

namespace eng::native {
namespace {
std::shared_ptr<DeviceInfo>& slot() {
  static std::shared_ptr<DeviceInfo> info = std::make_shared<DesktopDeviceInfo>();
  return info;
}
}  // namespace

DeviceInfo& platformDeviceInfo() { return *slot(); }
void setPlatformDeviceInfo(std::shared_ptr<DeviceInfo> info) {
  slot() = info ? std::move(info) : std::make_shared<DesktopDeviceInfo>();
}

}  // namespace eng::native
