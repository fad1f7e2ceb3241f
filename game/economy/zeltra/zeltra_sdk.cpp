/*
 * Brings the native advertising SDK up in one chain: awake claims the single instance, start puts
 * the callback receiver in place, readConfig fetches the configuration from disk or over HTTP, and
 * configLoaded hands it to the bridge. The receiver comes before the configuration, so the SDK has
 * somewhere to send its callbacks once it is initialised. hasInit links the two halves: until it
 * is set, pause and resume are not passed on. The static methods use neither the instance nor
 * hasInit; they go straight to the bridge or the attribution helper.
 */
#include "game/economy/zeltra/zeltra_sdk.hpp"

#include <chrono>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/net/http_client.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/economy/zeltra/bridge_adapter.hpp"
#include "game/economy/zeltra/zeltra_sdk_base.hpp"
#include "game/economy/zeltra/zeltra_sdk_callback.hpp"
#include "game/services/core/boot_options.hpp"

namespace game::ZeltraSDKNS {

void ZeltraSDK::SetAttributionInfoListener(AttributionHelper::Listener listener) {
  AttributionHelper::instance().SetListener(std::move(listener));
}

std::optional<AttributionInfo> ZeltraSDK::GetAttributionInfo() { return AttributionHelper::instance().GetAttributionInfo(); }

StaticInfo ZeltraSDK::GetStaticInfo() {
  return readStaticInfo(ZeltraSDKBridgeFactory::instance().bridge().GetStaticInfo()).value_or(StaticInfo{});
}

void ZeltraSDK::Log(const std::string& eventName, const TextMap& params) {
  ZeltraSDKBridgeFactory::instance().bridge().Log(eventName, params);
}

void ZeltraSDK::awake() {
  // A second copy removes its whole game object and leaves `instance` pointing at the first.
  if (instance && instance.get() != this) {
    engine().destroy(&gameObject());
    return;
  }
  engine().dontDestroyOnLoad(&gameObject());
  instance = this;
}

void ZeltraSDK::start() {
  // A copy that awake turned away must not add a receiver or initialise the SDK again.
  if (instance.get() != this) return;
  eng::Transform* child = transform().find(kReceiverName);
  if (child) {
    ZeltraSDKBase::Log("find NativeInternalObject");
  } else {
    ZeltraSDKBase::Log("add NativeInternalObject");
    child = &engine().createObject(kReceiverName, &transform())->transform();
  }
  // The child may already exist, so the component is added only when absent; two receivers would
  // handle a message twice.
  if (!child->gameObject().getComponent<ZeltraSDKCallback>()) child->gameObject().addComponent<ZeltraSDKCallback>();
  readConfig();
}

void ZeltraSDK::readConfig() {
  std::string folder = def_.streamingAssetsPath;
  // The definition's folder wins, then the boot option, then the framework's default.
  if (folder.empty()) folder = BootOptions::current().assetRoot.empty() ? fw::defaultAssetRoot() : BootOptions::current().assetRoot;
  const std::string path = folder + "/" + kConfigFileName;
  if (path.find("://") != std::string::npos) {
    // Streaming assets inside an application package are fetched like a web resource.
    eng::Handle<ZeltraSDK> self(this);
    eng::HttpClient::of(engine()).send(
        eng::HttpRequest{.url = path},
        [self](const eng::HttpResponse& r) {
          // The answer can arrive after the component has gone, so the handle is tested before
          // use.
          if (r.cancelled() || !self) return;
          self->configLoaded(r.succeeded() ? r.body : std::string());
        },
        destroyToken());
    return;
  }
  // A plain path is read at once, so configLoaded runs before start returns.
  eng::io::FileRead read = eng::io::readWholeFile(path);
  if (!read.ok()) {
    eng::Log::warning("zs:{} cannot be read: {}", kConfigFileName, read.error);
    configLoaded(std::nullopt);
    return;
  }
  configLoaded(read.bytes);
}

void ZeltraSDK::configLoaded(const std::optional<std::string>& text) {
  ZeltraSDKBase::Log("config load finish and callback");
  if (!text) {
    eng::Log::warning("zs:ZeltraSDK fail to get any config from file or code");
    return;
  }
  ZeltraSDKBridgeFactory::instance().bridge().initWithConfig(*text);
  hasInit = true;
}

void ZeltraSDK::onApplicationPause(bool paused) {
  // A pause that comes before initialisation is dropped, not replayed later.
  if (!hasInit) return;
  if (paused) ZeltraSDKBridgeFactory::instance().bridge().onPause();
  else ZeltraSDKBridgeFactory::instance().bridge().onResume();
}

void ZeltraSDK::onDestroy() {
  // The end of a rejected copy must not wipe the live instance's attribution state.
  if (instance.get() != this) return;
  // The end of the run: the next run's attribution and listeners start afresh.
  AttributionHelper::instance().Reset();
  instance = nullptr;
}

}  // namespace game::ZeltraSDKNS
