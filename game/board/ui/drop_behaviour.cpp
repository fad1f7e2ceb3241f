/*
 * Looks up the touch service once, when the drop target starts.
 */
#include "game/board/ui/drop_behaviour.hpp"

#include "game/board/input/input.hpp"
#include "game/services/core/service_lookup.hpp"

namespace game {

void DropBehaviour::start() { input_ = lookup::service<IInput>(); }

}  // namespace game
