/*
 * Slides a panel sideways by its own width. awake records the resting position, start places the
 * panel one width aside and tweens it back, and DoHide tweens it from wherever it is to one width
 * away, finishing with the sequence. Both motions share running_, and each kills the one before it
 * so that two never pull at the same position.
 */
#include "game/shell/ui/panel_move_comp.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

namespace {
eng::Tween moveX(eng::ui::RectTransform& r, float x, float duration) {
  eng::Handle<eng::ui::RectTransform> h(&r);
  return eng::tween::to([h] { return h ? h->anchoredPosition().x : 0.0f; },
                        [h](float v) {
                          // Y is read afresh at each step, so the slide changes only X.
                          if (auto* p = h.get()) p->setAnchoredPosition({v, p->anchoredPosition().y});
                        },
                        x, duration)
      .setTarget(r);
}
}  // namespace

void PanelMoveComp::awake() { initial_ = eng::ui::rectOf(gameObject()).anchoredPosition(); }

void PanelMoveComp::start() {
  running_.kill();
  auto& r = eng::ui::rectOf(gameObject());
  const float w = r.size().x;
  // With a resting X of 0 and a width of 1000, the panel starts at -1000 when EnterL2R is set and
  // at 1000 otherwise.
  r.setAnchoredPosition({initial_.x + (EnterL2R ? -w : w), initial_.y});
  running_ = eng::tween::sequence();
  running_.append(moveX(r, initial_.x, ShowDuration));
  for (auto& g : CanvasGroups)
    if (auto* cg = g.get()) {
      cg->setAlpha(0);
      running_.join(eng::tween::fade(*cg, 1.0f, ShowDuration));
    }
  running_.linkTo(gameObject());
}

eng::Task<void> PanelMoveComp::DoHide() {
  running_.kill();
  auto& r = eng::ui::rectOf(gameObject());
  const float w = r.size().x;
  running_ = eng::tween::sequence();
  running_.append(moveX(r, initial_.x + (Hide2Right ? w : -w), HideDuration));
  for (auto& g : CanvasGroups)
    if (auto* cg = g.get()) running_.join(eng::tween::fade(*cg, 0.0f, ShowDuration));
  running_.linkTo(gameObject());
  co_await running_.awaitCompletion();
}

}  // namespace game
