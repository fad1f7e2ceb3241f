#pragma once
#include "engine/ui/scroll_rect.hpp"

namespace game {

// A scroll view with a place of its own for the end of a drag, which so far is the scroll view's.
class ExtrasScrollRect final : public eng::ui::ScrollRect {
 public:
  void onEndDrag(eng::ui::PointerEventData& e) override { eng::ui::ScrollRect::onEndDrag(e); }
};

}  // namespace game
