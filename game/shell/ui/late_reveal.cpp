/*
 * Makes the group transparent and unpressable, then runs one sequence: a 2 s wait, a 0.3 s fade
 * and a callback that allows presses, about 2.3 s after the call.
 */
#include "game/shell/ui/late_reveal.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas_group.hpp"

namespace game {

void RevealAfterDelay(eng::ui::CanvasGroup& group, eng::GameObject& owner) {
  group.setAlpha(0);
  group.setInteractable(false);
  eng::Handle<eng::ui::CanvasGroup> handle(&group);
  auto seq = eng::tween::sequence();
  seq.appendInterval(2.0f);
  seq.append(eng::tween::fade(group, 1.0f, 0.3f));
  // The group may be destroyed during the wait, so the callback looks it up through its handle.
  seq.appendCallback([handle] {
    if (auto* g = handle.get()) g->setInteractable(true);
  });
  seq.linkTo(owner);
}

}  // namespace game
