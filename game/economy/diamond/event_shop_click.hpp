#pragma once
#include <cstdint>

namespace game {

// A kind of the diamond shop was tapped (or the kinds strip came to rest on it).
struct EventShopClick {
  static constexpr const char* kName = "EventShopClick";
  std::int32_t DataIndex = 0;  // the kind cell's item index
  bool IsKindItemClick = false;
};

}  // namespace game
