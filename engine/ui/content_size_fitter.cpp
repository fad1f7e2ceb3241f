/*
 * Resizes a rectangle to the preferred size of its content, changing just the axes that are set to
 * fit and leaving it alone when there is no content to measure.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {

void ContentSizeFitter::updateLayout(bool) {
  if (horizontal_ == FitMode::Unconstrained && vertical_ == FitMode::Unconstrained) return;
  Vec2 want;
  if (auto* group = gameObject().getComponent<LayoutGroup>())
    want = group->preferredSize();
  else if (auto* label = gameObject().getComponent<Label>())
    want = label->preferredSize();
  else
    return;
  RectTransform& r = rectOf(gameObject());
  Vec2 s = r.size();
  if (horizontal_ == FitMode::PreferredSize) s.x = want.x;
  if (vertical_ == FitMode::PreferredSize) s.y = want.y;
  // With 200 x 50 now, 120 x 80 wanted and only the vertical axis fitted, this sets 200 x 80.
  if (s != r.size()) r.setSize(s);
}

}  // namespace eng::ui
