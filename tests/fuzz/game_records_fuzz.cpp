// fuzz-links: game
// The game's own records are read back from the data folder, where anything may have happened to
// their files: each record's reader must refuse bad input without a crash, and whatever it accepts
// must write back to a file that reads back to the same record.
#include <cstdint>
#include <string_view>

#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/entity/game_entity.hpp"
#include "tests/fuzz/record_round_trip.hpp"

using fuzz_support::checkRecordRoundTrip;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkRecordRoundTrip<game::GameEntity>(bytes);
  checkRecordRoundTrip<game::ShopEntity>(bytes);
  checkRecordRoundTrip<game::RdmGamingEntity>(bytes);
  checkRecordRoundTrip<game::SpinEntity>(bytes);
  checkRecordRoundTrip<game::DailyEntity>(bytes);
  checkRecordRoundTrip<game::TasksEntity>(bytes);
  checkRecordRoundTrip<game::LottoEntity>(bytes);
  return 0;
}
