// fuzz-links: game
// The game's own records are read back from the data folder, where anything may have happened to
// their files: each record's reader must refuse bad input without a crash, and whatever it accepts
// must write back to a file that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/record_file.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/entity/game_entity.hpp"

namespace {

template <class Record>
void check(std::string_view bytes) {
  Record first;
  if (!eng::serial::readRecordFile(bytes, first).ok()) return;
  const std::string once = eng::serial::writeRecordFile(first);
  Record second;
  if (!eng::serial::readRecordFile(once, second).ok()) std::abort();
  if (eng::serial::writeRecordFile(second) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check<game::GameEntity>(bytes);
  check<game::ShopEntity>(bytes);
  check<game::RdmGamingEntity>(bytes);
  check<game::SpinEntity>(bytes);
  check<game::DailyEntity>(bytes);
  check<game::TasksEntity>(bytes);
  check<game::LottoEntity>(bytes);
  return 0;
}
