#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/zeltra/ad_listeners.hpp"
#include "game/services/core/service.hpp"

namespace game {

// The advertisement service: rewarded videos with a readiness wait, interstitials and the banner,
// through the native bridge; every callback becomes one "ADEvent".
class IAD {
 public:
  virtual ~IAD() = default;
  // Raises the loading mask, waits up to 3 s of game time for a rewarded video and shows it (true),
  // or gives up with the "NO ADS" toast (false). What happens next arrives as "ADEvent"s carrying
  // this placement.
  virtual eng::Task<bool> ShowRewardAd(std::string placement, bool useCoupon = false) = 0;
  virtual bool IsRewardReady() = 0;
  virtual bool IsInterstitialReady() = 0;
  // False when no interstitial is ready.
  virtual bool ShowInterstitialAD(const std::string& placement) = 0;
  // Shows an interstitial on every second call.
  virtual void ShowWakeup(const std::string& placement) = 0;
  virtual void ShowBannerAD() = 0;
  virtual void HideBannerAD() = 0;
};

class IADInternal : public IServiceInternal {};

class IFX;

class ADManager final : public IAD,
                        public IADInternal,
                        public ZeltraSDKNS::ZeltraSDKRewardedVideoListener,
                        public ZeltraSDKNS::ZeltraSDKInterstitialAdListener,
                        public ZeltraSDKNS::ZeltraSDKBannerAdListener {
 public:
  static constexpr float kRewardWaitSeconds = 3.0f;

  ~ADManager() override;
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  eng::Task<bool> ShowRewardAd(std::string placement, bool useCoupon = false) override;
  bool IsRewardReady() override;
  bool IsInterstitialReady() override;
  bool ShowInterstitialAD(const std::string& placement) override;
  void ShowWakeup(const std::string& placement) override;
  void ShowBannerAD() override;
  void HideBannerAD() override;

  void onRewardedVideoAdPlayStart(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code, const std::string& message) override;
  void onRewardedVideoAdPlayClosed(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onRewardedVideoAdPlayClicked(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onReward(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onInterstitialAdShow(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onInterstitialAdClose(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onInterstitialAdClick(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onAdImpress(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;
  void onAdClick(const std::string& unitId, const ZeltraSDKNS::CallbackInfo& info) override;

  const std::string& currentPlaceId() const { return _currentPlaceId; }

 private:
  void raise(ADStatus status, const ZeltraSDKNS::CallbackInfo* info);
  void detachListeners();
  // A player back from rating four or five stars is offered the rating's cash event once.
  void onFocus(bool focus);
  eng::Task<void> sendRateEvent(eng::CancellationToken token);

  IFX* _fx = nullptr;
  std::string _currentPlaceId;
  bool _showWakeupStatus = false;
  eng::Handle<eng::Component> focusListener_;
  // Ends the readiness waits of rewarded requests when the service quits.
  eng::CancellationSource quit_;
};

class ADProvider final : public ServiceProvider<IAD, IADInternal, ADManager> {
 public:
  std::string serviceName() const override { return "Korvex.ADManager"; }
};

}  // namespace game
