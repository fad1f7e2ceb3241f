/*
 * Forwards each SDK operation to a static method of one Java class, through three small helpers
 * chosen by return type: nothing, bool or string. Event parameters travel as one JSON text, while
 * placements and the configuration go as plain strings. The factory owns the single bridge object
 * that the rest of the game uses.
 */
#include "game/economy/zeltra/zeltra_bridge.hpp"

#include <cstdint>

#include "engine/native/java_bridge.hpp"
#include "game/economy/json/json_body.hpp"

namespace game::ZeltraSDKNS {
namespace {
// The platform's bridge is looked up at every call, so a test that swaps it reaches the next call.
void call(const char* method, eng::native::JavaArgs args = {}) {
  eng::native::platformJavaBridge().callStatic(ZeltraSDKBridgeAndroid::className, method, args);
}
bool callBool(const char* method) {
  return eng::native::platformJavaBridge().callStaticBool(ZeltraSDKBridgeAndroid::className, method, {});
}
std::string callString(const char* method) {
  return eng::native::platformJavaBridge().callStaticString(ZeltraSDKBridgeAndroid::className, method, {});
}
}  // namespace

void ZeltraSDKBridgeAndroid::initWithConfig(const std::string& config) {
  // The activity is handed over first, so it is already set when init runs.
  call("setActivity", {eng::native::CurrentActivity{}});
  call("init", {config});
}

void ZeltraSDKBridgeAndroid::onResume() { call("onResume"); }
void ZeltraSDKBridgeAndroid::onPause() { call("onPause"); }

// Event "spin" with the pair n and "1" becomes {"eventName":"spin","params":{"n":"1"}}. The first
// endObject closes params, the second the whole text.
void ZeltraSDKBridgeAndroid::Log(const std::string& eventName, const TextMap& params) {
  JsonBodyWriter w;
  w.beginObject().member("eventName", eventName).key("params").beginObject();
  for (auto& [k, v] : params) w.member(k, v);
  w.endObject().endObject();
  call("log", {w.text()});
}

std::string ZeltraSDKBridgeAndroid::GetStaticInfo() { return callString("getStaticInfo"); }
bool ZeltraSDKBridgeAndroid::HasInterstitial() { return callBool("hasInterstitial"); }
void ZeltraSDKBridgeAndroid::ShowInterstitial(const std::string& placement) { call("showInterstitial", {placement}); }
bool ZeltraSDKBridgeAndroid::HasReward() { return callBool("hasReward"); }
void ZeltraSDKBridgeAndroid::ShowReward(const std::string& placement) { call("showReward", {placement}); }
void ZeltraSDKBridgeAndroid::ShowOrReShowBanner(BannerPos pos) {
  // The Java side receives the enumerator's number, so renumbering BannerPos changes what it is
  // told.
  call("showOrReShowBanner", {static_cast<std::int32_t>(pos)});
}
void ZeltraSDKBridgeAndroid::HideBanner() { call("hideBanner"); }
void ZeltraSDKBridgeAndroid::RemoveBanner() { call("removeBanner"); }
std::string ZeltraSDKBridgeAndroid::GetLoadingStatusSummary() { return callString("getLoadingStatusSummary"); }

// The game runs on the engine's Android player (its desktop stand-in answers as that player does).
ZeltraSDKBridgeFactory::ZeltraSDKBridgeFactory() : bridge_(std::make_unique<ZeltraSDKBridgeAndroid>()) {}

// Built on first use and kept until the program ends, so the bridge reference held by the adapter
// stays valid.
ZeltraSDKBridgeFactory& ZeltraSDKBridgeFactory::instance() {
  static ZeltraSDKBridgeFactory factory;
  return factory;
}

}  // namespace game::ZeltraSDKNS
