#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/standalone_input_module.hpp"

namespace eng::ui {
namespace {

EventSystem* findIn(const GameObject& g) {
  if (!g.activeSelf() || g.isBeingDestroyed()) return nullptr;
  for (auto* es : g.getComponents<EventSystem>())
    if (es->enabled()) return es;
  for (auto& ch : g.children())
    if (auto* es = findIn(*ch)) return es;
  return nullptr;
}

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
  for (Scene* s : {&e->activeScene(), &e->persistentScene()})
    for (auto& root : s->roots())
      if (auto* es = findIn(*root)) return es;
  return nullptr;
}

void EventSystem::setSelectedGameObject(GameObject* obj) {
  if (selecting_ || selected_.get() == obj) return;
  // A handler that selects again while the selection moves would deliver events out of order.
  selecting_ = true;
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
      float det = v.world.a * v.world.d - v.world.b * v.world.c;
      if (std::abs(det) < 1e-12f) return;  // scaled to nothing
      if (!g.hitsLocal(v.world.inverse().apply(world), v.rect)) return;
      if (!passesFilters(g, *canvas, world)) return;
      hits.push_back({&g.gameObject(), &g, canvas});
    });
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
  for (Canvas* c : canvases)
    if (c->isRootCanvas()) c->refresh();
  if (auto* module = gameObject().getComponent<StandaloneInputModule>(); module && module->isActiveAndEnabled())
    module->process(*this, canvases);
}

}  // namespace eng::ui
