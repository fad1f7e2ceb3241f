/*
 * Adjusts one rectangle to the screen's TopMove when the component starts. start guards Fit, which
 * finds the rectangle and hands it to the static Apply. Apply changes the current values, so a
 * second call would add the move again.
 */
#include "game/shell/ui/ui_fit_comp.hpp"

#include <cmath>
#include <exception>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ui/adap_screen_util.hpp"

namespace game {

void UIFitComp::start() {
  try {
    Fit();
  } catch (const std::exception&) {
    eng::Log::error("UIFitComp:{}", gameObject().name());
  }
}

void UIFitComp::Fit() {
  auto* rect = gameObject().getComponent<eng::ui::RectTransform>();
  if (!rect) {
    eng::Log::error("UIFitComp:{}", gameObject().name());
    return;
  }
  Apply(*rect, FitType, AdapScreenUtil::Get());
}

void UIFitComp::Apply(eng::ui::RectTransform& r, EFitTopType type, const AdapScreenUtil& screen) {
  const auto move = screen.TopMove;
  // With a move of -60 in y, ETopPos shifts by -60, ETopSize grows by 60 and EFullScroll shrinks
  // by 60.
  const float dy = std::fabs(move.y);
  switch (type) {
    case EFitTopType::ETopPos: {
      auto p = r.anchoredPosition();
      r.setAnchoredPosition({p.x + move.x, p.y + move.y});
      break;
    }
    case EFitTopType::ETopSize:
      // The pivot fixes the edge that stays put when the size changes: here the top, in
      // EFullScroll the bottom.
      r.setPivot({0.5f, 1});
      r.setSize({r.size().x, r.size().y + dy});
      break;
    case EFitTopType::EFullScroll:
      r.setPivot({0.5f, 0});
      r.setSize({r.size().x, r.size().y - dy});
      break;
  }
}

}  // namespace game
