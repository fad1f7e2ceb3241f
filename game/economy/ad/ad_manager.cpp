/*
 * Puts the native advertisement bridge behind the game's advertisement service and turns its
 * callbacks into ADEvents on the event bus. Start creates the bridge object and sets this service
 * as listener; requests then go out through ZeltraSDKAd, and most results come back through raise.
 * _currentPlaceId joins the two directions: a rewarded request stores it and later events carry
 * it. Quit and the destructor take the listeners and the focus callback away again, since both
 * hold a raw pointer to the service.
 */
#include "game/economy/ad/ad_manager.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/game_object.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/zeltra/bridge_adapter.hpp"
#include "game/economy/zeltra/zeltra_sdk.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/entity/game_entity_excute.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

using ZeltraSDKNS::ZeltraSDKAd;

namespace {
// Hands the application's focus changes to the advertisement service.
class FocusListener final : public eng::Component {
 public:
  std::function<void(bool)> onFocus;

 protected:
  void onApplicationFocus(bool focus) override {
    // Calls a copy, so the function stays alive even if the callback clears or replaces onFocus
    // while it runs.
    if (auto f = onFocus) f(focus);
  }
};
}  // namespace

// Repeats the detaching of Quit for a service destroyed without it; after a Quit the handle is
// empty, the cast gives null and the focus step is skipped.
ADManager::~ADManager() {
  detachListeners();
  if (auto* l = dynamic_cast<FocusListener*>(focusListener_.get())) l->onFocus = nullptr;
}

eng::Task<fw::MaybeError> ADManager::Start() {
  _showWakeupStatus = true;
  // A cancelled source stays cancelled, so a Start after Quit needs a new one or the waits would
  // end early.
  if (quit_.isCancelled()) quit_ = eng::CancellationSource();
  if (auto* core = fw::Core::main()) _fx = core->container().tryResolve<IFX>();
  auto* object = eng::Engine::get().createObject("ZeltraSDK");
  object->addComponent<ZeltraSDKNS::ZeltraSDK>();
  auto* focus = object->addComponent<FocusListener>();
  focus->onFocus = [this](bool f) { onFocus(f); };
  focusListener_ = focus;
  auto& ad = ZeltraSDKAd::instance();
  ad.SetRewardedVideoListener(this);
  ad.SetInterstitialListener(this);
  ad.SetBannerListener(this);
  // The banner is asked for twice at start, as the SDK expects a re-show once it is ready.
  ShowBannerAD();
  ShowBannerAD();
  return startedOk();
}

void ADManager::detachListeners() {
  auto& ad = ZeltraSDKAd::instance();
  // Each slot is cleared only while it still holds this service, so a listener set by another
  // object since Start stays in place.
  if (ad.rewarded == this) ad.SetRewardedVideoListener(nullptr);
  if (ad.interstitial == this) ad.SetInterstitialListener(nullptr);
  if (ad.banner == this) ad.SetBannerListener(nullptr);
}

void ADManager::Quit() {
  detachListeners();
  if (auto* l = dynamic_cast<FocusListener*>(focusListener_.get())) l->onFocus = nullptr;
  focusListener_ = nullptr;
  quit_.cancel();
  _showWakeupStatus = false;
}

eng::Task<bool> ADManager::ShowRewardAd(std::string placement, bool useCoupon) {
  // Stored before the coupon branch, because raise copies it into the GIVEN event sent there.
  _currentPlaceId = placement;
  if (useCoupon) {
    // A coupon grants the reward without a video: listeners get the same GIVEN status, but with no
    // CallbackInfo.
    raise(ADStatus::GIVEN, nullptr);
    co_return true;
  }
  KorvexEx::Call(EventToUIActiveLoading{true});
  const auto token = quit_.token();
  float elapsed = 0;
  for (;;) {
    co_await eng::nextFrame(token);
    elapsed += eng::Engine::get().time().deltaTime;
    const bool ready = ZeltraSDKAd::instance().HasReward();
    // Readiness counts before the time limit, so a video that becomes ready on the last frame is
    // still shown. With frames of 0.5 s, the sixth brings elapsed to 3.0 and ends the wait either
    // way.
    if (!ready && elapsed < kRewardWaitSeconds) continue;
    KorvexEx::Call(EventToUIActiveLoading{false});
    if (ready) {
      // Makes the next ShowWakeup that finds an interstitial skip its turn, so it does not follow
      // this video directly.
      _showWakeupStatus = false;
      ZeltraSDKAd::instance().ShowReward(placement);
      co_return true;
    }
    KorvexEx::Call(EventTipMessage());
    co_return false;
  }
}

void ADManager::onFocus(bool focus) {
  auto* core = fw::Core::main();
  if (!focus || !core || !core->container().isCreated<IEntityManager>()) return;
  auto& game = core->container().resolve<IEntityManager>().GameEntityExcute();
  // Only a submitted rating of four or five stars pays, and once: stars chosen without a submit
  // do not count, and the reset is saved so that a restart does not pay again.
  if (!game.IsUsedRate() || game.RateCount() <= 3) return;
  game.SetRateCount(-1);
  game.SaveGame();
  sendRateEvent(quit_.token()).forget("rate cash event");
}

eng::Task<void> ADManager::sendRateEvent(eng::CancellationToken token) {
  // After the end of the frame that regained focus.
  co_await eng::nextFrame(token);
  if (_fx) _fx->SendEvent("PayPal", "RatePP");
}

bool ADManager::IsRewardReady() { return ZeltraSDKAd::instance().HasReward(); }
bool ADManager::IsInterstitialReady() { return ZeltraSDKAd::instance().HasInterstitial(); }

bool ADManager::ShowInterstitialAD(const std::string& placement) {
  if (!IsInterstitialReady()) return false;
  _showWakeupStatus = false;
  ZeltraSDKAd::instance().ShowInterstitial(placement);
  return true;
}

void ADManager::ShowWakeup(const std::string& placement) {
  if (!IsInterstitialReady()) return;
  // The flag alternates only on calls that find an interstitial ready. Start sets it to true, so
  // such calls show, skip, show; a rewarded video or ShowInterstitialAD sets it to false, and the
  // next one is then a skip.
  if (_showWakeupStatus) {
    _showWakeupStatus = false;
    ZeltraSDKAd::instance().ShowInterstitial(placement);
  } else {
    _showWakeupStatus = true;
  }
}

void ADManager::ShowBannerAD() { ZeltraSDKAd::instance().ShowOrReShowBanner(ZeltraSDKNS::BannerPos::BOTTOM); }
void ADManager::HideBannerAD() { ZeltraSDKAd::instance().HideBanner(); }

void ADManager::raise(ADStatus status, const ZeltraSDKNS::CallbackInfo* info) {
  ADEvent e;
  e.UnitID = _currentPlaceId;
  e.Status = status;
  if (info) e.CallbackInfo = *info;
  KorvexEx::Call(e);
}

void ADManager::onRewardedVideoAdPlayStart(const std::string&, const ZeltraSDKNS::CallbackInfo& info) {
  raise(ADStatus::OPEN, &info);
}

// Builds its event without raise, which has no parameters for the code and message; CallbackInfo
// stays empty.
void ADManager::onRewardedVideoAdPlayFail(const std::string&, const std::string& code, const std::string& message) {
  ADEvent e;
  e.UnitID = _currentPlaceId;
  e.Status = ADStatus::FAIL;
  e.FailCode = code;
  e.FailMessage = message;
  KorvexEx::Call(e);
}

void ADManager::onRewardedVideoAdPlayClosed(const std::string&, const ZeltraSDKNS::CallbackInfo& info) {
  raise(ADStatus::CLOSE, &info);
}
void ADManager::onRewardedVideoAdPlayClicked(const std::string&, const ZeltraSDKNS::CallbackInfo& info) {
  raise(ADStatus::CLICK, &info);
}
void ADManager::onReward(const std::string&, const ZeltraSDKNS::CallbackInfo& info) { raise(ADStatus::GIVEN, &info); }
void ADManager::onInterstitialAdShow(const std::string&, const ZeltraSDKNS::CallbackInfo& info) {
  raise(ADStatus::SHOW, &info);
}
void ADManager::onInterstitialAdClose(const std::string&, const ZeltraSDKNS::CallbackInfo& info) {
  raise(ADStatus::CLOSE, &info);
}
void ADManager::onInterstitialAdClick(const std::string&, const ZeltraSDKNS::CallbackInfo& info) {
  raise(ADStatus::CLICK, &info);
}
void ADManager::onAdImpress(const std::string&, const ZeltraSDKNS::CallbackInfo& info) { raise(ADStatus::SHOW, &info); }
void ADManager::onAdClick(const std::string&, const ZeltraSDKNS::CallbackInfo& info) { raise(ADStatus::CLICK, &info); }

}  // namespace game
