/*
 * Finds what lies under the pointer and keeps the UI's selection. Each update lists the canvases
 * once, refreshes the root ones and then hands the same list to the input module on this object.
 * Raycasts go through the canvases' own drawing walk and turn its order round, so what is drawn
 * last is hit first. Event systems sign up in a list on the engine, from which current() picks
 * one.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/hierarchy_order.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/standalone_input_module.hpp"

namespace eng::ui {
namespace {

// One refusing filter on the graphic's object or above it, up to and including the canvas's
// object, is enough to reject the point.
bool passesFilters(const Graphic& g, const Canvas& canvas, Vec2 world) {
  for (const GameObject* o = &g.gameObject(); o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* f = dynamic_cast<const RaycastFilter*>(c.get());
      if (f && c->isActiveAndEnabled() && !f->isRaycastLocationValid(world)) return false;
    }
    if (o == &canvas.gameObject()) break;
  }
  return true;
}

}  // namespace

EventSystem* EventSystem::current() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  // The first in hierarchy order; there is almost always only one.
  EventSystem* best = nullptr;
  HierarchyOrder::Path bestPath, path;
  HierarchyOrder hierarchy(*e);
  for (Component* c : e->componentList<EventSystem>().items()) {
    if (c->isBeingDestroyed()) continue;
    auto* es = static_cast<EventSystem*>(c);
    // A lone event system needs no hierarchy path, which spares the usual case the cost of
    // building one.
    if (!best && e->componentList<EventSystem>().size() == 1) return es;
    path.clear();
    const auto& list = es->gameObject().components();
    // The component's position on its object goes into the path, so two event systems on one
    // object still have an order.
    std::uint32_t slot = 0;
    while (slot < list.size() && list[slot].get() != es) ++slot;
    hierarchy.append(es->gameObject(), slot, path);
    if (!best || HierarchyOrder::less(path, bestPath)) {
      best = es;
      bestPath = path;
    }
  }
  return best;
}

void EventSystem::enlist() { engine().componentList<EventSystem>().add(this); }
void EventSystem::delist() {
  if (attached()) engine().componentList<EventSystem>().remove(this);
}
// Delists here because a base destructor can no longer reach this override.
EventSystem::~EventSystem() { EventSystem::delist(); }

void EventSystem::setSelectedGameObject(GameObject* obj) {
  if (selecting_ || selected_.get() == obj) return;
  // A handler that selects again while the selection moves would deliver events out of order.
  selecting_ = true;
  // Taken before selected_ changes: both handlers already see the new selection, while the old
  // object is still at hand to be told. Calls they make to select something else return at the
  // guard above.
  GameObject* old = selected_.get();
  selected_ = obj;
  execute<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
  execute<SelectHandler>(obj, [](SelectHandler& h) { h.onSelect(); });
  selecting_ = false;
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 canvasPoint) const {
  return raycastAll(Canvas::inDrawingOrder(engine()), canvasPoint);
}

std::vector<RaycastResult> EventSystem::raycastAll(const std::vector<Canvas*>& canvases, Vec2 canvasPoint) {
  std::vector<RaycastResult> out;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const Vec2 world = canvas->canvasPointToWorld(canvasPoint);
    std::vector<RaycastResult> hits;
    canvas->visitGraphics(1, [&](const GraphicVisit& v) {
      Graphic& g = *v.graphic;
      if (!g.raycastTarget() || !v.blocksRaycasts) return;
      // A zero determinant means the transform has no inverse, which the hit test below needs to
      // bring the point into local space.
      float det = v.world.a * v.world.d - v.world.b * v.world.c;
      if (std::abs(det) < 1e-12f) return;  // scaled to nothing
      if (!g.hitsLocal(v.world.inverse().apply(world), v.rect)) return;
      if (!passesFilters(g, *canvas, world)) return;
      hits.push_back({&g.gameObject(), &g, canvas});
    });
    // Both levels are reversed. If canvas A draws g1 and canvas B, above it, draws g2 then g3, the
    // result is g3, g2, g1.
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

GameObject* EventSystem::raycast(Vec2 canvasPoint) const {
  auto hits = raycastAll(canvasPoint);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

void EventSystem::update() {
  auto canvases = Canvas::inDrawingOrder(engine());
  // Comes before the input module runs, so that the pointer is tested against this frame's
  // placement and layout.
  for (Canvas* c : canvases)
    if (c->isRootCanvas()) c->refresh();
  if (auto* module = gameObject().getComponent<StandaloneInputModule>(); module && module->isActiveAndEnabled())
    module->process(*this, canvases);
}

}  // namespace eng::ui
