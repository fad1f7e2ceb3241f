/*
 * Asks the entity manager for the record's executor on each call, so nothing is cached here.
 */
#include "game/app/lotto_draw_state.hpp"

#include "game/lottery/records/lotto_entity.hpp"

namespace game {

std::int64_t LottoDrawState::LastDrawTicks() { return entities_.Get<LottoEntityExecute>().LastDrawTicks(); }
bool LottoDrawState::Given() { return entities_.Get<LottoEntityExecute>().Given(); }

}  // namespace game
