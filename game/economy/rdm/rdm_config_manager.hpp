#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/async/subscription.hpp"
#include "game/economy/rdm/init_info.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace game::RdmNS {

class RdmSdk;

// One configuration load: up to three rounds 10 s of game time apart, each a server request and,
// when that gives no configuration, the cache file "rdm_config.dat". Ends in exactly one call of
// the finish callback: the first configuration that reads (also one whose `isSuccess` is false),
// or none after the third failed round. A configuration from the server replaces the cache file.
class RdmConfigManager {
 public:
  using LoadConfigFinish = std::function<void(std::optional<RdmConfig>)>;
  static constexpr const char* fileName = "rdm_config.dat";

  RdmConfigManager(RdmSdk& mono, LoadConfigFinish loadConfigFinish, InitInfo initInfo);
  void LoadConfig();
  void Init() { LoadConfig(); }

  int tryTimes = 3;
  int waitSeconds = 10;

  // The request body: the InitInfo's texts in the server's member order.
  static std::string RequestBody(const InitInfo& info);

 private:
  void onReply(const std::string& text);
  void LoadFromFile();
  void LoadFailAndTryAgain();
  void finish(std::optional<RdmConfig> config);
  std::string cachePath() const;

  RdmSdk& mono_;
  LoadConfigFinish loadConfigFinish_;
  InitInfo initInfo_;
  eng::Subscription retry_;
  bool finished_ = false;
};

}  // namespace game::RdmNS
