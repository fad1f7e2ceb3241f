#pragma once
#include <string>
#include <utility>
#include <vector>

namespace game::ZeltraSDKNS {

enum class BannerPos { TOP = 0, BOTTOM = 1 };

using TextMap = std::vector<std::pair<std::string, std::string>>;

// The native advertising and attribution SDK as static methods of its Java host class, called
// through the platform's Java bridge (the desktop's is a simulation, tests use a fake).
class ZeltraSDKBridgeAndroid {
 public:
  static constexpr const char* className = "com.zeltrasdk.zeltranativehostbridge.ZeltraNativeHostBridge";

  // "setActivity" with the current activity, then "init" with the configuration text unchanged.
  void initWithConfig(const std::string& config);
  void onResume();
  void onPause();
  // "log" with {"eventName": name, "params": {...}}.
  void Log(const std::string& eventName, const TextMap& params);
  // The JSON text of the device information.
  std::string GetStaticInfo();
  bool HasInterstitial();
  void ShowInterstitial(const std::string& placement);
  bool HasReward();
  void ShowReward(const std::string& placement);
  void ShowOrReShowBanner(BannerPos pos);
  void HideBanner();
  void RemoveBanner();
  // The JSON object text of the loading states.
  std::string GetLoadingStatusSummary();
};

}  // namespace game::ZeltraSDKNS
