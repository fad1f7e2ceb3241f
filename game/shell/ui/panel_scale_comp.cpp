/*
 * Runs the same content scale tween both ways: start launches it without waiting, while DoHide
 * awaits it, so its caller resumes once the content has shrunk.
 */
#include "game/shell/ui/panel_scale_comp.hpp"

#include "engine/core/game_object.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {
constexpr float kAnimSeconds = 0.3f;
}

void PanelScaleComp::start() {
  if (auto* c = ScaleContainer.get())
    GameEx::DoPanelContentScaleTween(c->transform(), true, 0, kAnimSeconds).forget("panel show");
}

eng::Task<void> PanelScaleComp::DoHide() {
  auto* c = ScaleContainer.get();
  // Without a container the task completes at once.
  if (!c) co_return;
  co_await GameEx::DoPanelContentScaleTween(c->transform(), false, 0, kAnimSeconds);
}

}  // namespace game
