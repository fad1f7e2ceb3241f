/*
 * Builds the pop from two scale tweens of 0.05 s, up to 1.4 and back to 1, after killing the pop
 * before it.
 */
#include "game/shell/ui/label_icon_pop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

void PopLabelIcon(eng::Sequence& pop, XLabel* label) {
  if (!label || !label->Icon) return;
  pop.kill();
  auto& t = label->Icon->transform();
  pop = eng::tween::sequence();
  pop.append(eng::tween::scale(t, 1.4f, 0.05f));
  // The end scale is absolute, so an icon caught half grown by a new pop still ends at 1.
  pop.append(eng::tween::scale(t, 1.0f, 0.05f));
  pop.setTarget(label->Icon->gameObject());
}

}  // namespace game
