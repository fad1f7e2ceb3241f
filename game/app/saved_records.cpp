/*
 * Adds six record types to the caller's list, one template call per type. The calls run from top
 * to bottom, so moving a line changes the order in which the list receives them.
 */
#include "game/app/saved_records.hpp"

#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/entity/entity_records.hpp"

namespace game {

void registerSavedRecords(EntityRecords& records) {
  records.Add<ShopEntityExecute>();
  records.Add<RdmGlobalEntityExcute>();
  records.Add<SpinEntityExecute>();
  records.Add<DailyEntityExcute>();
  records.Add<TaskEntityExcute>();
  records.Add<LottoEntityExecute>();
}

}  // namespace game
