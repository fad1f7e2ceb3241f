#pragma once
#include <string>

namespace game {

struct RegionConst {
  static constexpr const char* RegionDefault = "en";
  static constexpr const char* Atlas_Prefix = "AtalsRegion_";
  // The game shows English whatever the device language.
  static std::string GetSystemRegion() { return RegionDefault; }
  static std::string GetAtlasName(const std::string& region) { return Atlas_Prefix + region; }
};

}  // namespace game
