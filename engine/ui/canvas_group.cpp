#include "engine/ui/canvas_group.hpp"

#include "engine/core/game_object.hpp"

namespace eng::ui {
namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class F>
void forGroups(const GameObject& obj, F&& f) {
  for (const GameObject* g = &obj; g; g = g->parent()) {
    bool stop = false;
    for (auto* cg : g->getComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      f(*cg);
      stop = stop || cg->ignoreParentGroups();
    }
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
