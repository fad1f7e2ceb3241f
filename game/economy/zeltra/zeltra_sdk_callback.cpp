/*
 * Turns a native callback, a method name plus a JSON text, into a typed call. dispatch handles
 * attribution first, then compares the name with the rewarded, interstitial and banner callbacks
 * in turn, and reads the text before it looks for a listener. The listeners are taken from the
 * ZeltraSDKAd singleton on each call, so one that is replaced or cleared takes effect with the
 * next message.
 */
#include "game/economy/zeltra/zeltra_sdk_callback.hpp"

#include "engine/core/log.hpp"
#include "game/economy/zeltra/attribution_helper.hpp"
#include "game/economy/zeltra/bridge_adapter.hpp"
#include "game/economy/zeltra/zeltra_sdk_base.hpp"

namespace game::ZeltraSDKNS {
namespace {

void unreadable(const std::string& method) { eng::Log::warning("zs:ZeltraSDKCallback {}: the text does not read; dropped", method); }

// Reading comes before the listener test, so a malformed text is logged even when nobody listens;
// a readable one without a listener is dropped silently.
template <class Listener, class Fn>
void withAd(const std::string& method, const std::string& text, Listener* listener, Fn fn) {
  auto cb = readAdCallback(text);
  if (!cb) return unreadable(method);
  if (listener) fn(*listener, *cb);
}

}  // namespace

void ZeltraSDKCallback::onNativeMessage(const std::string& method, const std::string& text) { dispatch(method, text); }

void ZeltraSDKCallback::dispatch(const std::string& method, const std::string& text) {
  auto& ad = ZeltraSDKAd::instance();
  // This case returns before the general debug line below, which would write out the whole text.
  if (method == "setAttributionInfo") {
    // The attribution's ids stay out of the log.
    ZeltraSDKBase::Log("ZeltraSDKCallback setAttributionInfo");
    auto info = readAttributionInfo(text);
    if (!info) return unreadable(method);
    AttributionHelper::instance().SetAttributionInfo(std::move(*info));
    return;
  }
  ZeltraSDKBase::Log("ZeltraSDKCallback " + method + " " + text);
  using R = ZeltraSDKRewardedVideoListener;
  using I = ZeltraSDKInterstitialAdListener;
  using B = ZeltraSDKBannerAdListener;
  // Each name belongs to one kind of listener; the lambda only selects the method, as reading and
  // null handling sit in withAd.
  if (method == "onRewardedVideoAdPlayStart")
    withAd(method, text, ad.rewarded, [](R& l, const AdCallback& c) { l.onRewardedVideoAdPlayStart(c.unitId, c.callbackInfo); });
  else if (method == "onRewardedVideoAdPlayFail") {
    // A failure carries a code and a message, so it has its own reader; the order stays the same:
    // read, warn if unreadable, then test the listener.
    auto f = readAdFailure(text);
    if (!f) return unreadable(method);
    if (ad.rewarded) ad.rewarded->onRewardedVideoAdPlayFail(f->unitId, f->code, f->message);
  } else if (method == "onRewardedVideoAdPlayClosed")
    withAd(method, text, ad.rewarded, [](R& l, const AdCallback& c) { l.onRewardedVideoAdPlayClosed(c.unitId, c.callbackInfo); });
  else if (method == "onRewardedVideoAdPlayClicked")
    withAd(method, text, ad.rewarded, [](R& l, const AdCallback& c) { l.onRewardedVideoAdPlayClicked(c.unitId, c.callbackInfo); });
  else if (method == "onReward")
    withAd(method, text, ad.rewarded, [](R& l, const AdCallback& c) { l.onReward(c.unitId, c.callbackInfo); });
  else if (method == "onInterstitialAdShow")
    withAd(method, text, ad.interstitial, [](I& l, const AdCallback& c) { l.onInterstitialAdShow(c.unitId, c.callbackInfo); });
  else if (method == "onInterstitialAdClose")
    withAd(method, text, ad.interstitial, [](I& l, const AdCallback& c) { l.onInterstitialAdClose(c.unitId, c.callbackInfo); });
  else if (method == "onInterstitialAdClick")
    withAd(method, text, ad.interstitial, [](I& l, const AdCallback& c) { l.onInterstitialAdClick(c.unitId, c.callbackInfo); });
  else if (method == "onAdImpress")
    withAd(method, text, ad.banner, [](B& l, const AdCallback& c) { l.onAdImpress(c.unitId, c.callbackInfo); });
  else if (method == "onAdClick")
    withAd(method, text, ad.banner, [](B& l, const AdCallback& c) { l.onAdClick(c.unitId, c.callbackInfo); });
  else
    eng::Log::warning("zs:ZeltraSDKCallback: unknown callback {}", method);
}

}  // namespace game::ZeltraSDKNS
