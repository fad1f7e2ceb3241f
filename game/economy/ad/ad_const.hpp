#pragma once

namespace game {

// Placement names kept beside the ones the screens pass to the advertisement service; each names
// itself, so a report of the SDK shows the constant it came from.
struct ADConst {
  static constexpr const char* AD_Shuffle = "AD_Shuffle";
  static constexpr const char* AD_Preview = "AD_Preview";
  static constexpr const char* Ad_Wildcard = "Ad_Wildcard";
  static constexpr const char* GAME_REVIVE = "GAME_REVIVE";
  static constexpr const char* AdPlace_Inst = "AdPlace_Inst";
  static constexpr const char* GAME_OVER_INST = "GAME_OVER_INST";
};

}  // namespace game
