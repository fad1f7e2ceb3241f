#pragma once
// The record executor of type E kept by the running core's entity manager, for the screens that
// look their records up as they need them; null when no core runs or it keeps no entity manager.
#include "game/services/core/service_lookup.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game::lookup {

template <class E>
E* record() {
  auto* e = service<IEntityManager>();
  return e ? &e->Get<E>() : nullptr;
}

}  // namespace game::lookup
