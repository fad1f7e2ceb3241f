/*
 * Judges the files of a data folder by passing each known file name to the reader for its format.
 * A reader returns an empty string for a usable file and the reason otherwise, and checkDataFolder
 * turns these answers into counts and failure texts. Temporary files and copies set aside as
 * damaged are only counted, before a reader is looked up.
 */
#include "tools/kill_soak/data_check.hpp"

#include <map>

#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/serial/record_file.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/services/extra/extra_entity.hpp"
#include "game/shell/entity/game_entity.hpp"

namespace kill_soak {
namespace {

// Empty when the bytes are a usable record of type T, else why not.
template <class T>
std::string readRecord(const std::string& bytes) {
  // Two stages must pass: the bytes have to parse into the record, and then the record itself may
  // still refuse the values it was given.
  T record;
  if (auto read = eng::serial::readRecordFile(bytes, record); !read) return read.error;
  return record.readRefusal();
}

using Reader = std::string (*)(const std::string& bytes);

// The table is built on the first call and kept. Lambdas fit in beside the template instances
// because they capture nothing and so convert to plain function pointers.
const std::map<std::string, Reader, std::less<>>& readers() {
  static const std::map<std::string, Reader, std::less<>> all{
      {game::GameEntity::kName, &readRecord<game::GameEntity>},
      {game::ShopEntity::kName, &readRecord<game::ShopEntity>},
      {game::RdmGamingEntity::kName, &readRecord<game::RdmGamingEntity>},
      {game::SpinEntity::kName, &readRecord<game::SpinEntity>},
      {game::DailyEntity::kName, &readRecord<game::DailyEntity>},
      {game::TasksEntity::kName, &readRecord<game::TasksEntity>},
      {game::LottoEntity::kName, &readRecord<game::LottoEntity>},
      {"ExtraEntity",
       [](const std::string& bytes) {
         game::ExtraEntity record;
         std::string error;
         return game::ExtraEntityCodec::read(bytes, record, error) ? std::string() : error;
       }},
      {"player_prefs.json",
       [](const std::string& bytes) {
         std::map<std::string, eng::io::Preferences::Value, std::less<>> values;
         std::string error;
         return eng::io::Preferences::parse(bytes, values, error) ? std::string() : error;
       }},
      {"rdm_config.dat",
       [](const std::string& bytes) {
         return game::RdmNS::RdmConfig::Parse(bytes) ? std::string() : std::string("not a configuration");
       }},
  };
  return all;
}

}  // namespace

FolderCheck checkDataFolder(const std::filesystem::path& folder) {
  FolderCheck check;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop ends and ec
  // is looked at afterwards.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (eng::io::isSaveTemporaryName(name)) {
      ++check.temporaries;
      continue;
    }
    // The mark may stand anywhere in the name, so a copy counts whichever file it came from.
    if (name.find(".damaged-") != std::string::npos) {
      ++check.damagedCopies;
      continue;
    }
    const auto reader = readers().find(name);
    if (reader == readers().end()) continue;
    const eng::io::FileRead file = eng::io::readWholeFile(it->path());
    // A file that cannot be opened or read is a failure just like one with bad content; its reader
    // is then not called.
    const std::string why = file.ok() ? reader->second(file.bytes) : file.error;
    if (why.empty()) ++check.readable;
    else check.failures.push_back(name + ": " + why);
  }
  // Without this, a folder that could not be listed would look like an empty one and pass.
  if (ec) check.failures.push_back(folder.string() + ": " + ec.message());
  return check;
}

}  // namespace kill_soak
