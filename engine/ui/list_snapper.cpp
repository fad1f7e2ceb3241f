/*
 * Waits until the list beside it is neither dragged nor gliding and has slowed down, then glides
 * it to the nearest whole position. The snapping flag blocks further snaps until the glide's
 * callback clears it.
 */
#include "engine/ui/list_snapper.hpp"

#include <cmath>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/ui/recycling_list.hpp"

namespace eng::ui {

RecyclingList* ListSnapper::list() const { return gameObject().getComponent<RecyclingList>(); }

ListViewHolder* ListSnapper::middleHolder() const {
  RecyclingList* l = list();
  return l ? l->middleHolder() : nullptr;
}

void ListSnapper::lateUpdate() {
  RecyclingList* l = list();
  if (!l || !l->isInitialized() || l->itemsCount() <= 0 || snapping_ || l->isDragging() || l->isSmoothScrolling())
    return;
  const Vec2 v = l->velocity();
  if (std::sqrt(v.x * v.x + v.y * v.y) >= snapWhenSpeedBelow) return;
  const float centre = l->centrePosition();
  const float target = std::round(centre);
  // Already resting on an item: without this a new glide would start after each one ends.
  if (std::fabs(target - centre) < 1e-4f && v == Vec2{}) return;
  // Set before the glide starts, since with snapSeconds at 0 the callback runs inside the call and
  // clears it.
  snapping_ = true;
  // Stopped first: a list at rest is one whose velocity is zero.
  l->setVelocity({});
  std::weak_ptr<bool> alive = alive_;
  l->smoothScrollToPosition(target, snapSeconds, [this, alive] {
    if (alive.expired()) return;
    snapping_ = false;
    onSnapped_.invoke();
  });
}

}  // namespace eng::ui
