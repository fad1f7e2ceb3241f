#pragma once
#include <string>

namespace game::ZeltraSDKNS {

// Logging of the advertising bridge library: lines only while `debug` is on (nothing in the game
// turns it on; a developer does). The redeem client's debug lines follow the same switch.
struct ZeltraSDKBase {
  static inline bool debug = false;
  static constexpr const char* prefix = "zs:";
  static void Log(const std::string& text);
};

}  // namespace game::ZeltraSDKNS
