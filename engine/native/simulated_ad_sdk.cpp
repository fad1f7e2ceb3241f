/*
 * Imitates an advertising SDK behind the static-call interface: calls are routed by method name,
 * and later results come back as queued messages to the receiver object. Readiness and the end of
 * a show have no timers; they are computed by comparing the engine's clock with stored times. No
 * ad is ready before init. A show sets the overlay, queues its messages and fixes the next load
 * time, at once when it closes by itself, otherwise when pressClose ends it.
 */
#include "engine/native/simulated_ad_sdk.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/native/device_info.hpp"

namespace eng::native {
namespace {

constexpr const char* kRewardedUnit = "sim-rewarded";
constexpr const char* kInterstitialUnit = "sim-interstitial";
constexpr const char* kBannerUnit = "sim-banner";

// A missing argument, or one that is not a text, reads as empty instead of throwing.
std::string textArg(const JavaArgs& args, std::size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

}  // namespace

SimulatedAdSdk::SimulatedAdSdk(SimulatedAdSdkDef def) : def_(std::move(def)) {}

double SimulatedAdSdk::now() const {
  auto* e = Engine::current();
  // Without a current engine the clock stays at 0, so loading times do not elapse.
  return e ? e->time().realtime : 0.0;
}

NativeMessages* SimulatedAdSdk::messages() const {
  auto* e = Engine::current();
  return e ? &NativeMessages::of(*e) : nullptr;
}

std::string SimulatedAdSdk::callbackText(const std::string& unitId, const std::string& placement) const {
  nlohmann::json j = {{"unitId", unitId},
                      {"callbackInfo", {{"network", "simulated"}, {"placementId", placement}, {"adsourceId", "sim-1"}}}};
  // Invalid UTF-8 in a placement is replaced; the library's default handler would throw on it.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AdOverlay SimulatedAdSdk::overlay() const {
  // The stored overlay is not cleared when its time is up, so readers must come through here. With
  // an end at 130, it shows at 129.9 and is gone at 130.
  if (!overlay_.showing() || now() >= showEnd_) return {};
  return overlay_;
}

// Any ad on screen blocks both kinds, so a loaded rewarded ad is not ready while an interstitial
// shows.
bool SimulatedAdSdk::rewardedReady() const { return initialised_ && !overlay().showing() && now() >= rewardedReadyAt_; }

bool SimulatedAdSdk::interstitialReady() const {
  return initialised_ && !overlay().showing() && now() >= interstitialReadyAt_;
}

void SimulatedAdSdk::callStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
  if (className != def_.className) {
    Log::warning("simulated SDK: no Java class {}", className);
    return;
  }
  if (method == "setActivity") return;
  if (method == "init") {
    // Init can be repeated: it drops the show and restarts both loads from now, while the banner
    // and the counters keep their state. Messages already queued stay queued.
    initialised_ = true;
    config_ = textArg(args, 0);
    overlay_ = {};
    showEnd_ = 0;
    scheduled_.clear();
    rewardMessage_ = 0;
    const double t = now();
    rewardedReadyAt_ = interstitialReadyAt_ = t + def_.loadSeconds;
    nlohmann::json attribution = {{"attrid", "sim-attribution"}, {"network", def_.network}, {"campaign", def_.campaign},
                                  {"adgroup", ""}, {"creative", ""}};
    if (auto* m = messages())
      m->postAt(t + def_.attributionDelay, def_.receiverObject, "setAttributionInfo", attribution.dump());
    Log::info("simulated SDK: initialised ({} bytes of configuration)", config_.size());
    return;
  }
  if (method == "onPause") {
    ++pauses_;
    return;
  }
  if (method == "onResume") {
    ++resumes_;
    return;
  }
  if (method == "log") {
    logged_.push_back(textArg(args, 0));
    return;
  }
  if (method == "showReward") return showRewarded(textArg(args, 0));
  if (method == "showInterstitial") return showInterstitial(textArg(args, 0));
  if (method == "showOrReShowBanner") {
    // The impression is posted on the change from hidden to visible, so repeated calls post
    // nothing until the banner has been hidden.
    if (!bannerVisible_) {
      bannerVisible_ = true;
      if (auto* m = messages()) m->post(def_.receiverObject, "onAdImpress", callbackText(kBannerUnit, "banner"));
    }
    return;
  }
  if (method == "hideBanner" || method == "removeBanner") {
    bannerVisible_ = false;
    return;
  }
  Log::warning("simulated SDK: no method {}", method);
}

bool SimulatedAdSdk::callStaticBool(std::string_view className, std::string_view method, const JavaArgs&) {
  if (className != def_.className) return false;
  if (method == "hasReward") return rewardedReady();
  if (method == "hasInterstitial") return interstitialReady();
  Log::warning("simulated SDK: no method {}", method);
  return false;
}

std::string SimulatedAdSdk::callStaticString(std::string_view className, std::string_view method, const JavaArgs&) {
  if (className != def_.className) return {};
  if (method == "getStaticInfo") {
    // An empty package name in the definition falls back to the device's identifier, asked anew on
    // each call.
    const std::string pn = def_.packageName.empty() ? platformDeviceInfo().applicationIdentifier() : def_.packageName;
    nlohmann::json info = {{"gameName", def_.gameName}, {"pn", pn},  {"appVersion", def_.appVersion},
                           {"deviceid", def_.deviceId},  {"platform", "desktop"},  {"idfa", ""},
                           {"uid", ""},                  {"sessionId", ""},        {"idfv", ""},
                           {"android_id", ""},           {"band", "desktop"},      {"model", def_.model},
                           {"deviceName", def_.model},   {"systemVersion", "linux"}, {"network", "wifi"}};
    return info.dump();
  }
  if (method == "getLoadingStatusSummary") {
    nlohmann::json summary = {{"rewardedVideo", rewardedReady() ? "ready" : "loading"},
                              {"interstitial", interstitialReady() ? "ready" : "loading"}};
    return summary.dump();
  }
  Log::warning("simulated SDK: no method {}", method);
  return {};
}

void SimulatedAdSdk::showRewarded(const std::string& placement) {
  auto* m = messages();
  if (!m) return;
  // A refused show answers with a failure message and leaves a show in progress untouched.
  if (!rewardedReady()) {
    nlohmann::json fail = {{"unitId", kRewardedUnit}, {"code", "no_fill"}, {"message", "no rewarded video is loaded"}};
    m->post(def_.receiverObject, "onRewardedVideoAdPlayFail", fail.dump());
    return;
  }
  const double t = now();
  overlay_ = {AdOverlay::Kind::Rewarded, placement, t, def_.rewardedSeconds};
  // Forgets the ids of the finished show without cancelling them, so its close message still
  // arrives if it has not gone out yet.
  scheduled_.clear();
  m->post(def_.receiverObject, "onRewardedVideoAdPlayStart", callbackText(kRewardedUnit, placement));
  // Posted before the close message on purpose: both are due at the same time, and the lower id
  // goes first, so the reward arrives before the close. Its id is kept apart from scheduled_
  // because a close after the full duration must not cancel it.
  rewardMessage_ = m->postAt(t + def_.rewardedSeconds, def_.receiverObject, "onReward", callbackText(kRewardedUnit, placement));
  if (def_.closeByItself) {
    scheduled_.push_back(m->postAt(t + def_.rewardedSeconds, def_.receiverObject, "onRewardedVideoAdPlayClosed",
                                   callbackText(kRewardedUnit, placement)));
    endShow(t + def_.rewardedSeconds);
  } else {
    // Infinity keeps the overlay up and the next ad not ready until a close puts finite times
    // here.
    showEnd_ = rewardedReadyAt_ = std::numeric_limits<double>::infinity();
  }
}

void SimulatedAdSdk::showInterstitial(const std::string& placement) {
  auto* m = messages();
  // Unlike a rewarded show, one that is not ready is dropped without a message.
  if (!m || !interstitialReady()) return;
  const double t = now();
  overlay_ = {AdOverlay::Kind::Interstitial, placement, t, def_.interstitialSeconds};
  scheduled_.clear();
  rewardMessage_ = 0;
  m->post(def_.receiverObject, "onInterstitialAdShow", callbackText(kInterstitialUnit, placement));
  if (def_.closeByItself) {
    scheduled_.push_back(m->postAt(t + def_.interstitialSeconds, def_.receiverObject, "onInterstitialAdClose",
                                   callbackText(kInterstitialUnit, placement)));
    endShow(t + def_.interstitialSeconds);
  } else {
    showEnd_ = interstitialReadyAt_ = std::numeric_limits<double>::infinity();
  }
}

// Only the kind that was shown loads again, so overlay_ must still describe that show. With an end
// at 130 and a load of 2 seconds, the next ad is ready at 132.
void SimulatedAdSdk::endShow(double at) {
  showEnd_ = at;
  if (overlay_.kind == AdOverlay::Kind::Rewarded) rewardedReadyAt_ = at + def_.loadSeconds;
  else interstitialReadyAt_ = at + def_.loadSeconds;
}

void SimulatedAdSdk::pressClose() {
  const AdOverlay shown = overlay();
  auto* m = messages();
  if (!shown.showing() || !m) return;
  const double t = now();
  // Cancels the automatic close, so that the one posted below is the only one for this show.
  for (auto id : scheduled_) m->cancel(id);
  scheduled_.clear();
  const bool rewarded = shown.kind == AdOverlay::Kind::Rewarded;
  // Closing early forfeits the reward: for a start at 100 and a duration of 30, a press at 112
  // cancels it, while a press at 135 leaves it alone.
  if (rewarded && t < shown.started + shown.duration) m->cancel(rewardMessage_);
  m->post(def_.receiverObject, rewarded ? "onRewardedVideoAdPlayClosed" : "onInterstitialAdClose",
          callbackText(rewarded ? kRewardedUnit : kInterstitialUnit, shown.placement));
  // An end set to the present hides the overlay at once and starts the next load from here.
  endShow(t);
}

}  // namespace eng::native
