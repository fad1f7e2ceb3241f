#include "game/economy/rdm/rdm_sdk.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/io/preferences.hpp"
#include "engine/native/device_info.hpp"
#include "game/economy/json/json_body.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_callback_manager.hpp"
#include "game/economy/rdm/rdm_cipher.hpp"
#include "game/economy/rdm/rdm_config_manager.hpp"
#include "game/economy/rdm/rdm_store.hpp"
#include "game/economy/rdm/rules/rdm_pop_manager.hpp"
#include "game/economy/zeltra/zeltra_sdk.hpp"
#include "game/services/core/boot_options.hpp"
#include "game/services/settings/settings.hpp"

namespace game::RdmNS {

RdmSdk::RdmSdk(RdmSdkDef def) : def_(std::move(def)) {}

// Defined here because the header only forward-declares the managers, and unique_ptr needs their
// complete types to delete them.
RdmSdk::~RdmSdk() = default;

std::string RdmSdk::packageName() const {
  return def_.packageName.empty() ? eng::native::platformDeviceInfo().applicationIdentifier() : def_.packageName;
}

void RdmSdk::awake() {
  if (instance && instance.get() != this) {
    RdmBase::Log("object exists!");
    engine().destroy(&gameObject());
    return;
  }
  engine().dontDestroyOnLoad(&gameObject());
  instance = this;
  owner_ = true;
  rdmStatus = RdmStatus::NOT_INIT;
  baseUrl_ = def_.baseUrl.empty() ? Settings::string("redeemServerBaseUrl", "") : def_.baseUrl;
  key_ = def_.bodyKey.empty() ? Settings::string("redeemBodyKey", "") : def_.bodyKey;
  if (def_.dataFolder.empty()) def_.dataFolder = BootOptions::current().dataFolder;
  preferences_ = std::make_shared<eng::io::Preferences>(def_.dataFolder + "/" + def_.preferencesFile, eng::io::SaveWriter::find(engine()));
  RdmStore::Open(preferences_);
  rdmCallbackManager = std::make_unique<RdmCallbackManager>(*this);
  achievementManager = std::make_unique<RdmAchievementManager>();
  achievementManager->IncOpenTimes();
  // Written at once, so that a run that is killed still counts as an opening.
  achievementManager->Save();
  RdmApi::GetTimestampFromNetwork(
      *this, [this](std::int32_t seconds) { countActiveDay(seconds); },
      [](std::int64_t code, const std::string& message) {
        RdmBase::Log("get timestamp fail " + std::to_string(code) + " " + message);
      });
}

void RdmSdk::onDestroy() {
  if (!owner_) return;
  // What was only written in memory (counters without a save of their own) lasts past the run.
  RdmStore::Save();
  RdmStore::Close();
  instance = nullptr;
  rdmStatus = RdmStatus::NOT_INIT;
}

void RdmSdk::countActiveDay(std::int32_t unixSeconds) {
  const CivilDate d = RdmBase::FromTimestamp(unixSeconds).toLocalTime(engine().clock()).civil();
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
  achievementManager->ActiveDay(date);
}

bool RdmSdk::settingsUsable() const {
  if (baseUrl_.empty()) {
    RdmBase::Error("no redeem server address is set (redeemServerBaseUrl); the client stays closed");
    return false;
  }
  if (!RdmCipher::isValidKey(key_)) {
    // Never the key itself: only what is wrong with it.
    RdmBase::Error("the body key setting (redeemBodyKey) is not 16 single-byte characters; the client stays closed");
    return false;
  }
  return true;
}

void RdmSdk::Init(InitInfo info, std::function<void(const RdmConfig&)> success,
                  std::function<void(const std::string&)> fail) {
  // A repeated call still replaces the callbacks, so a load that is running reports to the newest
  // pair. Its info is ignored, and once the load has ended neither callback is called for it.
  openRdmSuccess = std::move(success);
  openRdmFail = std::move(fail);
  if (hasInit) return;
  initInfo = std::move(info);
  RdmBase::Log("init the sdk object!");
  hasInit = true;
  rdmStatus = RdmStatus::INITING;
  if (!settingsUsable()) {
    close();
    return;
  }
  configManager_ = std::make_unique<RdmConfigManager>(
      *this, [this](std::optional<RdmConfig> c) { LoadConfigFinish(std::move(c)); }, initInfo);
  configManager_->LoadConfig();
}

void RdmSdk::close() {
  rdmStatus = RdmStatus::RDM_CLOSE;
  // A copy is called, so the callback may itself call Init and replace openRdmFail while it runs.
  if (auto fail = openRdmFail) fail(kDidNotPass);
}

void RdmSdk::LoadConfigFinish(std::optional<RdmConfig> config) {
  if (!config) return close();
  rdmConfig = std::move(config);
  std::unique_ptr<RdmPopManager> rules;
  if (rdmConfig->isSuccess) {
    // achievementManager is declared before rdmPopManager and so is destroyed after it; the
    // pointer stays good for rules that keep it.
    RuleContext context{&engine().random(), &engine().clock(), achievementManager.get()};
    rules = RdmPopManager::Build(*rdmConfig, context);
  }
  // Sent before the two outcomes part, so a closed client is reported too, and before `rules` is
  // moved away, since "is_open" is read from it.
  ZeltraSDKNS::ZeltraSDK::Log("rdm_open", {{"rdm_sdk_version", RDM_SDK_VERSION},
                                           {"is_open", rules ? "True" : "False"},
                                           {"open_times", std::to_string(achievementManager->GetOpenTimes())}});
  if (!rules) return close();
  RdmBase::Log("open rdm");
  RdmBase::Log("create rdm pop manager");
  rdmPopManager = std::move(rules);
  // The status changes first, so the success callback already finds the client open.
  rdmStatus = RdmStatus::RDM_OPEN;
  if (auto success = openRdmSuccess) success(*rdmConfig);
  ZeltraSDKNS::ZeltraSDK::Log("rdm_status", {{"archieves", jsonObjectOfTexts(RdmStore::GetAll())}});
}

}  // namespace game::RdmNS
