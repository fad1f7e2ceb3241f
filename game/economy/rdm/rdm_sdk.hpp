#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/rdm/init_info.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace eng::io {
class Preferences;
}

namespace game::RdmNS {

class RdmAchievementManager;
class RdmCallbackManager;
class RdmConfigManager;
class RdmPopManager;

struct RdmSdkDef {
  std::string baseUrl;     // empty: the setting "redeemServerBaseUrl"
  std::string bodyKey;     // empty: the setting "redeemBodyKey"
  std::string dataFolder;  // empty: the program's data folder
  // The application's package identifier; empty: as the device reports it at the time of asking.
  std::string packageName;
  // The player-preference file in the data folder.
  std::string preferencesFile = "player_prefs.json";
};

// The redeem client: at most one per application, surviving scene loads. It keeps the balances and
// counters in its store from the moment it exists, and opens once `Init` has loaded a configuration
// whose rules it can build; otherwise it closes with "did not pass the rule". It never leaves the
// open or closed state during a run.
class RdmSdk final : public eng::Component {
 public:
  static constexpr const char* RDM_SDK_VERSION = "rdmv2-v0.2.2-f1";
  static constexpr const char* kDidNotPass = "did not pass the rule";
  static inline eng::Handle<RdmSdk> instance;
  static inline RdmStatus rdmStatus = RdmStatus::NOT_INIT;

  explicit RdmSdk(RdmSdkDef def = {});
  ~RdmSdk() override;

  // Stores both callbacks (replacing earlier ones) and starts the client unless it was started.
  void Init(InitInfo info, std::function<void(const RdmConfig&)> success, std::function<void(const std::string&)> fail);

  std::string RULE_URL() const { return baseUrl_ + "/mulitConfigV2_1"; }
  std::string CASH_URL() const { return baseUrl_ + "/submitV2_1"; }
  std::string TIME_UTL() const { return baseUrl_ + "/timestamp"; }
  const std::string& AES_SECRET() const { return key_; }
  const std::string& dataFolder() const { return def_.dataFolder; }
  std::string packageName() const;

  InitInfo initInfo;
  std::optional<RdmConfig> rdmConfig;
  bool hasInit = false;
  std::unique_ptr<RdmCallbackManager> rdmCallbackManager;
  std::unique_ptr<RdmAchievementManager> achievementManager;
  std::unique_ptr<RdmPopManager> rdmPopManager;
  std::function<void(const RdmConfig&)> openRdmSuccess;
  std::function<void(const std::string&)> openRdmFail;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void LoadConfigFinish(std::optional<RdmConfig> config);
  void close();
  void countActiveDay(std::int32_t unixSeconds);
  bool settingsUsable() const;

  RdmSdkDef def_;
  std::string baseUrl_;
  std::string key_;
  std::shared_ptr<eng::io::Preferences> preferences_;
  std::unique_ptr<RdmConfigManager> configManager_;
  bool owner_ = false;
};

}  // namespace game::RdmNS
