// fuzz-links: game
// Feeds arbitrary native callbacks to the bridge's callback reader: the first byte picks the
// callback, the rest is its text. Nothing may crash, and one callback reaches at most one listener
// call; the attribution reaches its listener at most once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/economy/zeltra/attribution_helper.hpp"
#include "game/economy/zeltra/bridge_adapter.hpp"
#include "game/economy/zeltra/zeltra_records.hpp"
#include "game/economy/zeltra/zeltra_sdk_callback.hpp"
#include "tests/fuzz/quiet_log.hpp"

using namespace game::ZeltraSDKNS;

namespace {

// One count serves all three listener interfaces, so a callback delivered to two of them, or to
// two methods of one, shows up as an extra call.
struct Counter final : ZeltraSDKRewardedVideoListener, ZeltraSDKInterstitialAdListener, ZeltraSDKBannerAdListener {
  int calls = 0;
  void onRewardedVideoAdPlayStart(const std::string&, const CallbackInfo&) override { ++calls; }
  void onRewardedVideoAdPlayFail(const std::string&, const std::string&, const std::string&) override { ++calls; }
  void onRewardedVideoAdPlayClosed(const std::string&, const CallbackInfo&) override { ++calls; }
  void onRewardedVideoAdPlayClicked(const std::string&, const CallbackInfo&) override { ++calls; }
  void onReward(const std::string&, const CallbackInfo&) override { ++calls; }
  void onInterstitialAdShow(const std::string&, const CallbackInfo&) override { ++calls; }
  void onInterstitialAdClose(const std::string&, const CallbackInfo&) override { ++calls; }
  void onInterstitialAdClick(const std::string&, const CallbackInfo&) override { ++calls; }
  void onAdImpress(const std::string&, const CallbackInfo&) override { ++calls; }
  void onAdClick(const std::string&, const CallbackInfo&) override { ++calls; }
};

// The first ten names are the listener methods counted above; the last matches none of them, to
// exercise an unknown callback.
const char* const kMethods[] = {"onRewardedVideoAdPlayStart", "onRewardedVideoAdPlayFail", "onRewardedVideoAdPlayClosed",
                                "onRewardedVideoAdPlayClicked", "onReward", "onInterstitialAdShow",
                                "onInterstitialAdClose", "onInterstitialAdClick", "onAdImpress", "onAdClick",
                                "setAttributionInfo", "somethingElse"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::silenceLog();
  // Without a first byte there is no callback to pick, and size - 1 below would wrap around.
  if (size == 0) return 0;
  // The remainder keeps any byte inside the table of 12 names: byte 13 picks index 1,
  // onRewardedVideoAdPlayFail.
  const std::string method = kMethods[data[0] % std::size(kMethods)];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  Counter counter;
  auto& ad = ZeltraSDKAd::instance();
  ad.SetRewardedVideoListener(&counter);
  ad.SetInterstitialListener(&counter);
  ad.SetBannerListener(&counter);
  int attributions = 0;
  // The helper is one instance for the whole process, so state left by an earlier input must go
  // before this run counts.
  AttributionHelper::instance().Reset();
  AttributionHelper::instance().SetListener([&](const AttributionInfo&) { ++attributions; });

  // The same callback is sent twice: listeners may count one call for each, hence the limit of 2,
  // but the attribution must not be delivered again, hence 1.
  ZeltraSDKCallback::dispatch(method, text);
  ZeltraSDKCallback::dispatch(method, text);
  if (counter.calls > 2 || attributions > 1) std::abort();
  readStaticInfo(text);

  // The counter lives on this stack frame while the ad instance outlives it, so its pointers must
  // be cleared before returning.
  ad.SetRewardedVideoListener(nullptr);
  ad.SetInterstitialListener(nullptr);
  ad.SetBannerListener(nullptr);
  AttributionHelper::instance().Reset();
  return 0;
}
