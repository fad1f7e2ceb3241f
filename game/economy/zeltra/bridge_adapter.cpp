/*
 * Turns the bridge's loading status text into key and value pairs and creates the application's
 * single adapter.
 */
#include "game/economy/zeltra/bridge_adapter.hpp"

#include "game/economy/json/lenient_json.hpp"

namespace game::ZeltraSDKNS {

TextMap BridgeAdapterInterface::GetLoadingStatusSummary() {
  TextMap out;
  auto doc = readFirstJsonValue(bridge_.GetLoadingStatusSummary());
  if (!doc || !doc->is_object()) return out;
  // Values that are not strings are skipped: {"a":"ok","b":3} yields only a.
  for (auto& [k, v] : doc->items())
    if (v.is_string()) out.emplace_back(k, v.get<std::string>());
  return out;
}

BridgeAdapterInterface& ZeltraSDKAd::instance() {
  static BridgeAdapterInterface adapter(ZeltraSDKBridgeFactory::instance().bridge());
  return adapter;
}

}  // namespace game::ZeltraSDKNS
