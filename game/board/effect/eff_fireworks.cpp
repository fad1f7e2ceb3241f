#include "game/board/effect/eff_fireworks.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void EffFireworks::Play() { PlayChildren(IsAudio).forget("fireworks"); }

void EffDollarFire::Play() {
  // With auto play on, this activation starts a play of its own through the enable hook.
  gameObject().setActive(true);
  PlayChildren(false).forget("dollar fire");
}

}  // namespace game
