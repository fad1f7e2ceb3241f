#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game::ZeltraSDKNS {

// The records the native SDK sends as JSON texts. A member that is missing, or not a text, reads
// as empty; a text that is not a JSON object reads as nothing.

struct AttributionInfo {
  std::string attrid;
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
};

// The device and application as the SDK reports them.
struct StaticInfo {
  std::string gameName, pn, appVersion, deviceid, platform, idfa, uid, sessionId, idfv, android_id, band, model,
      deviceName, systemVersion, network;
};

// Which ad network, placement and source an advertisement callback is about.
struct CallbackInfo {
  std::string network;
  std::string placementId;
  std::string adsourceId;
  const std::string& GetNetworkFirmId() const { return network; }
  const std::string& GetNetworkPlacement() const { return placementId; }
  const std::string& GetAdSourceId() const { return adsourceId; }
  bool operator==(const CallbackInfo&) const = default;
};

// {"unitId", "callbackInfo": {...}}
struct AdCallback {
  std::string unitId;
  CallbackInfo callbackInfo;
};

// {"unitId", "code", "message"}: a rewarded video that failed.
struct AdFailure {
  std::string unitId;
  std::string code;
  std::string message;
};

std::optional<AttributionInfo> readAttributionInfo(std::string_view json);
std::optional<StaticInfo> readStaticInfo(std::string_view json);
std::optional<AdCallback> readAdCallback(std::string_view json);
std::optional<AdFailure> readAdFailure(std::string_view json);

}  // namespace game::ZeltraSDKNS
