#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::ZeltraSDKNS {

enum class BannerPos { TOP = 0, BOTTOM = 1 };

using TextMap = std::vector<std::pair<std::string, std::string>>;

// One platform's way to the native advertising and attribution SDK.
class ZeltraSDKBridge {
 public:
  virtual ~ZeltraSDKBridge() = default;
  // Hands the SDK its configuration text unchanged.
  virtual void initWithConfig(const std::string& config) = 0;
  virtual void onResume() = 0;
  virtual void onPause() = 0;
  virtual void Log(const std::string& eventName, const TextMap& params) = 0;
  // The JSON text of the device information.
  virtual std::string GetStaticInfo() = 0;
  virtual bool HasInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool HasReward() = 0;
  virtual void ShowReward(const std::string& placement) = 0;
  virtual void ShowOrReShowBanner(BannerPos pos) = 0;
  virtual void HideBanner() = 0;
  virtual void RemoveBanner() = 0;
  // The JSON object text of the loading states.
  virtual std::string GetLoadingStatusSummary() = 0;
};

// The SDK as static methods of its Java host class, called through the platform's Java bridge
// (the desktop's is a simulation, tests use a fake).
class ZeltraSDKBridgeAndroid final : public ZeltraSDKBridge {
 public:
  static constexpr const char* className = "com.zeltrasdk.zeltranativehostbridge.ZeltraNativeHostBridge";

  // "setActivity" with the current activity, then "init" with the configuration text unchanged.
  void initWithConfig(const std::string& config) override;
  void onResume() override;
  void onPause() override;
  // "log" with {"eventName": name, "params": {...}}.
  void Log(const std::string& eventName, const TextMap& params) override;
  std::string GetStaticInfo() override;
  bool HasInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  bool HasReward() override;
  void ShowReward(const std::string& placement) override;
  void ShowOrReShowBanner(BannerPos pos) override;
  void HideBanner() override;
  void RemoveBanner() override;
  std::string GetLoadingStatusSummary() override;
};

// Makes the application's one bridge, for the platform it runs on, the first time it is asked.
class ZeltraSDKBridgeFactory {
 public:
  static ZeltraSDKBridgeFactory& instance();
  ZeltraSDKBridge& bridge() { return *bridge_; }

 private:
  ZeltraSDKBridgeFactory();
  std::unique_ptr<ZeltraSDKBridge> bridge_;
};

}  // namespace game::ZeltraSDKNS
