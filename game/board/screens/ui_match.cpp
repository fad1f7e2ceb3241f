/*
 * Adjusts a part's position, or its layout group's padding, for the screen edges chosen in Type.
 */
#include "game/board/screens/ui_match.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_group.hpp"

namespace game {

void UIMatch::Resize() {
  // Further calls change nothing until awake clears the flag, so the shift does not add up.
  if (_matched) return;
  _matched = true;
  const bool top = Type == MathType::Top || Type == MathType::Both;
  const bool bottom = Type == MathType::Bottom || Type == MathType::Both;
  if (!isGridLayoutGroup) {
    auto p = transform().localPosition();
    // Top lowers the part by 50 and Bottom raises it by 50; with Both the two cancel out.
    if (top) p.y -= 50;
    if (bottom) p.y += 50;
    transform().setLocalPosition(p);
    return;
  }
  auto* group = gameObject().getComponent<eng::ui::LayoutGroup>();
  if (!group) return;
  auto pad = group->padding();
  if (top) {
    // Remembers the padding before the first change: 20 becomes 70.
    if (!InitTop) InitTop = pad.top;
    pad.top = *InitTop + 50;
  }
  if (bottom) {
    if (!InitBot) InitBot = pad.bottom;
    pad.bottom = pad.bottom + (*InitBot - 50);
  }
  group->setPadding(pad);
}

}  // namespace game
