#pragma once
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/zeltra/attribution_helper.hpp"
#include "game/economy/zeltra/zeltra_bridge.hpp"
#include "game/economy/zeltra/zeltra_records.hpp"

namespace game::ZeltraSDKNS {

struct ZeltraSDKDef {
  // Where "ZeltraSDKConfig.json" lies; empty: the program's assets folder.
  std::string streamingAssetsPath;
};

// The bridge's scene object: at most one per application, surviving scene loads. On its start it
// makes the callback receiver "NativeInternalObject" under itself, reads the SDK's configuration
// file and starts the SDK with the text unchanged; afterwards it tells the SDK when the
// application pauses and resumes.
class ZeltraSDK final : public eng::Component {
 public:
  static constexpr const char* SDK_VERSION = "native-v0.1.1";
  static constexpr const char* kConfigFileName = "ZeltraSDKConfig.json";
  static constexpr const char* kReceiverName = "NativeInternalObject";
  static inline eng::Handle<ZeltraSDK> instance;

  explicit ZeltraSDK(ZeltraSDKDef def = {}) : def_(std::move(def)) {}

  bool hasInit = false;

  static void SetAttributionInfoListener(AttributionHelper::Listener listener);
  static std::optional<AttributionInfo> GetAttributionInfo();
  // The device information; empty fields when the SDK's answer does not read.
  static StaticInfo GetStaticInfo();
  // A native event log entry.
  static void Log(const std::string& eventName, const TextMap& params);

 protected:
  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

 private:
  void readConfig();
  void configLoaded(const std::optional<std::string>& text);

  ZeltraSDKDef def_;
};

}  // namespace game::ZeltraSDKNS
