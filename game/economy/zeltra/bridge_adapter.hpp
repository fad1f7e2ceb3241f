#pragma once
#include <string>

#include "game/economy/zeltra/ad_listeners.hpp"
#include "game/economy/zeltra/zeltra_bridge.hpp"

namespace game::ZeltraSDKNS {

// The advertisement side of the bridge: the SDK's ad calls, and the listeners its callbacks go to.
// Listeners are not owned; whoever sets one clears it before it goes away.
class BridgeAdapterInterface {
 public:
  bool HasReward() { return bridge_.HasReward(); }
  void ShowReward(const std::string& placement) { bridge_.ShowReward(placement); }
  bool HasInterstitial() { return bridge_.HasInterstitial(); }
  void ShowInterstitial(const std::string& placement) { bridge_.ShowInterstitial(placement); }
  void ShowOrReShowBanner(BannerPos pos) { bridge_.ShowOrReShowBanner(pos); }
  void HideBanner() { bridge_.HideBanner(); }
  void RemoveBanner() { bridge_.RemoveBanner(); }
  TextMap GetLoadingStatusSummary();

  void SetRewardedVideoListener(ZeltraSDKRewardedVideoListener* l) { rewarded = l; }
  void SetInterstitialListener(ZeltraSDKInterstitialAdListener* l) { interstitial = l; }
  void SetBannerListener(ZeltraSDKBannerAdListener* l) { banner = l; }

  ZeltraSDKRewardedVideoListener* rewarded = nullptr;
  ZeltraSDKInterstitialAdListener* interstitial = nullptr;
  ZeltraSDKBannerAdListener* banner = nullptr;

 private:
  ZeltraSDKBridgeAndroid bridge_;
};

// The one adapter of the application.
struct ZeltraSDKAd {
  static BridgeAdapterInterface& instance();
};

}  // namespace game::ZeltraSDKNS
