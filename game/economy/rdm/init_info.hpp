#pragma once
#include <string>

#include "game/economy/zeltra/zeltra_records.hpp"

namespace game::RdmNS {

enum class RdmStatus { NOT_INIT = 0, INITING = 1, RDM_OPEN = 2, RDM_CLOSE = 3 };

// Who is asking the redeem server: the game, the device and the install's channel.
struct InitInfo {
  std::string gameId;
  std::string system;
  std::string idfa;
  std::string appVersion;
  std::string deviceId;
  std::string channel;
  std::string packageName;

  static InitInfo From(const ZeltraSDKNS::StaticInfo& info, const std::string& channel) {
    return InitInfo{info.gameName, "android", info.idfa, info.appVersion, info.deviceid, channel, info.pn};
  }
};

}  // namespace game::RdmNS
