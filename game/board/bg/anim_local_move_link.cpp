#include "game/board/bg/anim_local_move_link.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

void AnimLocalMoveLink::start() { _VSpeed = {Speed * 0.001f, 0, 0}; }

void AnimLocalMoveLink::FillTargetPos() {
  if (auto* t = Trans1.get()) TargetPos = {t->transform().localPosition().x, t->transform().localPosition().y};
}

void AnimLocalMoveLink::Turn(eng::GameObject& mover, eng::GameObject& other) {
  if (Loops > 0) --Loops;
  const eng::Vec3 m = mover.transform().localPosition();
  const float ox = other.transform().localPosition().x;
  mover.transform().setLocalPosition({ox - (m.x - ox), m.y, m.z});
  // The one left in front draws above the one that went behind. The orders start again from the
  // lower of the two each turn, so an endless scroll never runs them up.
  auto* a = mover.getComponent<eng::SpriteRenderer>();
  auto* b = other.getComponent<eng::SpriteRenderer>();
  if (a && b) {
    const int base = std::min(a->sortingOrder(), b->sortingOrder());
    a->setSortingOrder(base);
    b->setSortingOrder(base + 1);
  }
}

void AnimLocalMoveLink::Step() {
  if (!IsAutoPlay || Loops == 0) return;
  auto* one = Trans1.get();
  auto* two = Trans2.get();
  if (!one || !two) return;
  if (one->transform().localPosition().x > TargetPos.x)
    Turn(*one, *two);
  else if (two->transform().localPosition().x > TargetPos.x)
    Turn(*two, *one);
  for (auto* g : {one, two}) {
    const eng::Vec3 p = g->transform().localPosition();
    g->transform().setLocalPosition({p.x + _VSpeed.x, p.y + _VSpeed.y, p.z + _VSpeed.z});
  }
}

}  // namespace game
