#include "engine/ui/canvas_group.hpp"

#include "engine/core/game_object.hpp"

namespace eng::ui {
namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class F>
void forGroups(const GameObject& obj, F&& f) {
  // Widgets ask this every frame: the components are read in place, not copied out.
  for (const GameObject* g = &obj; g; g = g->parent()) {
    bool stop = false;
    g->forEachComponent<CanvasGroup>([&](const CanvasGroup& cg) {
      if (!cg.enabled()) return;
      f(cg);
      stop = stop || cg.ignoreParentGroups();
    });
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::alphaAt(const GameObject& obj) {
  float a = 1;
  forGroups(obj, [&a](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::interactableAt(const GameObject& obj) {
  bool on = true;
  forGroups(obj, [&on](const CanvasGroup& g) { on = on && g.interactable(); });
  return on;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& obj) {
  bool on = true;
  forGroups(obj, [&on](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
  return on;
}

}  // namespace eng::ui
