/*
 * Makes sure the mask has a rectangle, and rejects pointer locations outside it while the mask is
 * enabled.
 */
#include "engine/ui/mask.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {

void Mask::awake() { rectOf(gameObject()); }

bool Mask::isRaycastLocationValid(Vec2 world) const {
  if (!isActiveAndEnabled()) return true;
  Vec2 local;
  auto& rect = rectOf(gameObject());
  return rect.worldToLocal(world, local) && rect.rect().contains(local);
}

}  // namespace eng::ui
