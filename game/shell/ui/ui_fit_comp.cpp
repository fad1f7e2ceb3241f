#include "game/shell/ui/ui_fit_comp.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ui/adap_screen_util.hpp"

namespace game {

void UIFitComp::Fit() {
  auto& r = eng::ui::rectOf(gameObject());
  const auto move = AdapScreenUtil::Get().TopMove;
  const float dy = std::fabs(move.y);
  switch (FitType) {
    case EFitTopType::ETopPos: {
      auto p = r.anchoredPosition();
      r.setAnchoredPosition({p.x + move.x, p.y + move.y});
      break;
    }
    case EFitTopType::ETopSize:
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
