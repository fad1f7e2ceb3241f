#include "game/economy/rdm/rdm_config_manager.hpp"

#include <optional>

#include "engine/async/scheduler.hpp"
#include "engine/io/files.hpp"
#include "engine/io/save_writer.hpp"
#include "game/economy/json/json_body.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_sdk.hpp"
#include "game/economy/rdm/rdm_transport.hpp"

namespace game::RdmNS {

RdmConfigManager::RdmConfigManager(RdmSdk& mono, LoadConfigFinish loadConfigFinish, InitInfo initInfo)
    : mono_(mono), loadConfigFinish_(std::move(loadConfigFinish)), initInfo_(std::move(initInfo)) {}

std::string RdmConfigManager::RequestBody(const InitInfo& info) {
  JsonBodyWriter w;
  w.beginObject()
      .member("gameId", info.gameId)
      .member("system", info.system)
      .member("packageName", info.packageName)
      .member("deviceId", info.deviceId)
      .member("idfa", info.idfa)
      .member("channel", info.channel)
      .member("appVersion", info.appVersion)
      .endObject();
  return w.text();
}

std::string RdmConfigManager::cachePath() const { return mono_.dataFolder() + "/" + fileName; }

void RdmConfigManager::LoadConfig() {
  if (finished_) return;
  // The body names the device: it stays out of the log.
  RdmBase::Log("read to send " + mono_.RULE_URL());
  // The lambdas hold a bare `this`: RdmSdk owns this object and is also the request's owner, so no
  // reply arrives once it is destroyed. A body that cannot be enciphered calls the failure lambda
  // before this call returns.
  RdmTransport::HttpPostJson(
      mono_, mono_.RULE_URL(), RequestBody(initInfo_), mono_.AES_SECRET(), [this](const std::string& text) { onReply(text); },
      [this](std::int64_t code, const std::string& message) {
        RdmBase::Log("load http config error " + std::to_string(code) + " " + message);
        LoadFromFile();
      });
}

void RdmConfigManager::onReply(const std::string& text) {
  auto config = RdmConfig::Parse(text);
  if (!config) {
    LoadFromFile();
    return;
  }
  RdmBase::Log(std::string("save config to file ") + fileName);
  if (auto writer = eng::io::SaveWriter::find(mono_.engine())) {
    // Off the frame thread; a refusal is logged when it comes back.
    writer->submit(cachePath(), text, "the configuration cache");
  } else if (auto status = eng::io::writeFileAtomic(cachePath(), text); !status) {
    RdmBase::Warn("the configuration cache was not written: " + status.error);
  }
  finish(std::move(config));
}

void RdmConfigManager::LoadFromFile() {
  RdmBase::Log(std::string("load config from file ") + fileName);
  // A cache still on its way to the disk is the newest one.
  auto writer = eng::io::SaveWriter::find(mono_.engine());
  std::optional<std::string> unwritten = writer ? writer->unwritten(cachePath()) : std::nullopt;
  eng::io::FileRead read = unwritten ? eng::io::FileRead{eng::io::FileRead::Status::Ok, std::move(*unwritten), {}}
                                     : eng::io::readWholeFile(cachePath());
  if (!read.ok()) {
    if (read.status != eng::io::FileRead::Status::NotFound) {
      RdmBase::Log(std::string("read file with ") + fileName + "catch exception");
      // Left where it is: a later start may read it, and the next server reply replaces it.
      RdmBase::Warn("the configuration cache cannot be read: " + read.error);
    }
    RdmBase::Log("load from file error");
    LoadFailAndTryAgain();
    return;
  }
  std::string damage;
  auto config = RdmConfig::Parse(read.bytes, &damage);
  if (!config) {
    RdmBase::Log("parse file error");
    // Kept aside for a later look, so that the next rounds do not read it again.
    eng::io::moveAside(cachePath(), std::string("the configuration cache ") + fileName + " is not a configuration (" + damage + ")");
    LoadFailAndTryAgain();
    return;
  }
  RdmBase::Log("load from file success");
  finish(std::move(config));
}

void RdmConfigManager::LoadFailAndTryAgain() {
  // With 3 tries the first two failures leave 2 and 1 and set the timer; the third leaves 0 and
  // ends the load.
  --tryTimes;
  RdmBase::Log("wait " + std::to_string(waitSeconds) + " seconds and try again. try times " + std::to_string(tryTimes));
  if (tryTimes >= 1) {
    retry_ = eng::timer(waitSeconds, eng::TimeBase::Game, [this] { LoadConfig(); }, mono_.destroyToken());
    return;
  }
  RdmBase::Log("load config fail with try all times");
  finish(std::nullopt);
}

void RdmConfigManager::finish(std::optional<RdmConfig> config) {
  if (finished_) return;
  // Set before the callback runs, so that a call from inside it cannot finish a second time.
  finished_ = true;
  if (loadConfigFinish_) loadConfigFinish_(std::move(config));
}

}  // namespace game::RdmNS
