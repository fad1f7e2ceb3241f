#pragma once
#include <string>

#include "game/economy/zeltra/ad_listeners.hpp"
#include "game/economy/zeltra/zeltra_bridge.hpp"

namespace game::ZeltraSDKNS {

// The advertisement side of the bridge: the SDK's ad calls, and the listeners its callbacks go to.
class AdapterInterface {
 public:
  virtual ~AdapterInterface() = default;
  virtual bool HasReward() = 0;
  virtual void ShowReward(const std::string& placement) = 0;
  virtual bool HasInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowOrReShowBanner(BannerPos pos) = 0;
  virtual void HideBanner() = 0;
  virtual void RemoveBanner() = 0;
  virtual TextMap GetLoadingStatusSummary() = 0;
  virtual void SetRewardedVideoListener(ZeltraSDKRewardedVideoListener* l) = 0;
  virtual void SetInterstitialListener(ZeltraSDKInterstitialAdListener* l) = 0;
  virtual void SetBannerListener(ZeltraSDKBannerAdListener* l) = 0;
};

// The adapter over the platform's bridge. Listeners are not owned; whoever sets one clears it
// before it goes away.
class BridgeAdapterInterface final : public AdapterInterface {
 public:
  explicit BridgeAdapterInterface(ZeltraSDKBridge& bridge) : bridge_(bridge) {}
  bool HasReward() override { return bridge_.HasReward(); }
  void ShowReward(const std::string& placement) override { bridge_.ShowReward(placement); }
  bool HasInterstitial() override { return bridge_.HasInterstitial(); }
  void ShowInterstitial(const std::string& placement) override { bridge_.ShowInterstitial(placement); }
  void ShowOrReShowBanner(BannerPos pos) override { bridge_.ShowOrReShowBanner(pos); }
  void HideBanner() override { bridge_.HideBanner(); }
  void RemoveBanner() override { bridge_.RemoveBanner(); }
  TextMap GetLoadingStatusSummary() override;

  void SetRewardedVideoListener(ZeltraSDKRewardedVideoListener* l) override { rewarded = l; }
  void SetInterstitialListener(ZeltraSDKInterstitialAdListener* l) override { interstitial = l; }
  void SetBannerListener(ZeltraSDKBannerAdListener* l) override { banner = l; }

  ZeltraSDKRewardedVideoListener* rewarded = nullptr;
  ZeltraSDKInterstitialAdListener* interstitial = nullptr;
  ZeltraSDKBannerAdListener* banner = nullptr;

 private:
  ZeltraSDKBridge& bridge_;
};

// The one adapter of the application.
struct ZeltraSDKAd {
  static BridgeAdapterInterface& instance();
};

}  // namespace game::ZeltraSDKNS
