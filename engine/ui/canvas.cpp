#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/core/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_controller.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_effect.hpp"

namespace eng::ui {
namespace {

bool hasOwnCanvas(const GameObject& g) {
  for (auto& c : g.components())
    if (dynamic_cast<Canvas*>(c.get()) && c->enabled() && !c->isBeingDestroyed()) return true;
  return false;
}

Rect imageBounds(const Affine2& toImage, Rect r, const Affine2& world) {
  Affine2 m = toImage * world;
  Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
               m.apply({r.x + r.w, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const Mask* activeMask(const GameObject& g) {
  for (auto* m : g.getComponents<Mask>())
    if (m->enabled()) return m;
  return nullptr;
}

}  // namespace

void Canvas::awake() { rectOf(gameObject()); }

ScreenMetrics Canvas::screen() const {
  if (auto* rs = RenderSystem::find(engine())) return rs->screen();
  return {};
}

RenderMode Canvas::renderMode() const {
  Camera* c = rootCanvas().camera_.get();
  return c && c->isActiveAndEnabled() ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  PixelSize c = screen().canvas;
  if (root.reference_.x <= 0 || root.reference_.y <= 0 || c.width <= 0 || c.height <= 0) return 1;
  float lw = std::log2(c.width / root.reference_.x), lh = std::log2(c.height / root.reference_.y);
  return std::exp2(lw + (lh - lw) * std::clamp(root.match_, 0.0f, 1.0f));
}

Vec2 Canvas::size() const {
  PixelSize c = screen().canvas;
  float s = scaleFactor();
  return {c.width / s, c.height / s};
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (hasOwnCanvas(*p)) return false;
  return true;
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    for (auto* c : p->getComponents<Canvas>())
      if (c->enabled()) root = c;
  return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

Canvas* Canvas::of(const GameObject& obj) {
  for (const GameObject* g = &obj; g; g = g->parent())
    for (auto* c : g->getComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

Vec2 Canvas::canvasPointToWorld(Vec2 p) const {
  if (renderMode() == RenderMode::ScreenSpaceCamera) return rootCanvas().camera_->canvasToWorld(p);
  return p;
}

Vec2 Canvas::worldToCanvasPoint(Vec2 w) const {
  if (renderMode() == RenderMode::ScreenSpaceCamera) return rootCanvas().camera_->worldToCanvas(w);
  return w;
}

Affine2 Canvas::worldToImage() const {
  if (renderMode() == RenderMode::ScreenSpaceCamera) return rootCanvas().camera_->worldToCanvasImage();
  float h = static_cast<float>(screen().canvas.height);
  return {1, 0, 0, -1, 0, h};
}

void Canvas::placeRoot() {
  ScreenMetrics sm = screen();
  const float s = scaleFactor();
  Transform& t = transform();
  Vec3 at = t.position();
  float k = s;
  if (renderMode() == RenderMode::ScreenSpaceCamera) {
    Camera& cam = *camera_;
    float h = static_cast<float>(std::max(1, sm.canvas.height));
    k = s * 2 * cam.orthographicSize() / h;
    // A camera below its own canvas moves with it: the canvas stays where it is.
    if (!cam.transform().isChildOf(t)) {
      Vec3 cp = cam.transform().position();
      if (cp.x != at.x || cp.y != at.y) t.setPosition({cp.x, cp.y, at.z});
    }
  } else {
    Vec3 centre{sm.canvas.width / 2.0f, sm.canvas.height / 2.0f, at.z};
    if (centre != at) t.setPosition(centre);
  }
  if (t.localScale() != Vec3{k, k, 1}) t.setLocalScale({k, k, 1});
  if (t.localRotation() != 0) t.setLocalRotation(0);
  RectTransform& rt = rectOf(gameObject());
  if (rt.anchorMin() != Vec2{0.5f, 0.5f} || rt.anchorMax() != Vec2{0.5f, 0.5f})
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (rt.pivot() != Vec2{0.5f, 0.5f}) rt.setPivot({0.5f, 0.5f});
  rt.setSizeDelta(size());
  rt.current();
}

void Canvas::refresh() {
  if (!isRootCanvas()) {
    rootCanvas().refresh();
    return;
  }
  placeRoot();
  auto walk = [](auto& self, GameObject& g) -> void {
    if (!g.activeSelf() || g.isBeingDestroyed()) return;
    std::vector<LayoutController*> controllers;
    for (auto& c : g.components()) {
      Component* comp = c.get();
      if (comp->isBeingDestroyed()) continue;
      if (auto* r = dynamic_cast<RectTransform*>(comp))
        r->current();
      else if (auto* lc = dynamic_cast<LayoutController*>(comp))
        controllers.push_back(lc);
    }
    for (std::size_t i = 0; i < g.children().size(); ++i) self(self, *g.children()[i]);
    for (auto phase : {LayoutController::Phase::Size, LayoutController::Phase::Place})
      for (auto* lc : controllers)
        if (lc->phase() == phase && lc->isActiveAndEnabled()) lc->updateLayout(false);
  };
  walk(walk, gameObject());
}

void Canvas::visitGraphics(float alpha, const std::function<void(const GraphicVisit&)>& visit) const {
  const Affine2 toImage = worldToImage();
  GraphicVisit start;
  start.world = transform().localToWorld();
  start.alpha = alpha;
  if (!isRootCanvas()) {
    // A nested canvas starts with what the groups and masks above it have set.
    if (GameObject* p = gameObject().parent()) {
      start.alpha *= CanvasGroup::alphaAt(*p);
      start.blocksRaycasts = CanvasGroup::blocksRaycastsAt(*p);
      for (GameObject* a = p; a; a = a->parent()) {
        if (!activeMask(*a)) continue;
        Rect r = imageBounds(toImage, rectOf(*a).rect(), a->transform().localToWorld());
        start.clip = start.clipped ? intersect(start.clip, r) : r;
        start.clipped = true;
      }
    }
  }
  // Sizes are worked out on the way down (a rectangle's size follows from its parent's), which
  // spares every graphic a walk up its parents.
  auto walk = [&](auto& self, const GameObject& g, GraphicVisit state, Vec2 parentSize, bool first) -> void {
    if (!g.activeSelf() || g.isBeingDestroyed()) return;
    const Mask* mask = nullptr;
    const RectTransform* rt = nullptr;
    std::vector<Graphic*> graphics;
    for (auto& c : g.components()) {
      Component* comp = c.get();
      if (!comp->enabled() || comp->isBeingDestroyed()) continue;
      if (auto* gr = dynamic_cast<Graphic*>(comp)) {
        graphics.push_back(gr);
      } else if (auto* r = dynamic_cast<RectTransform*>(comp)) {
        rt = r;
      } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
        if (cg->ignoreParentGroups()) {
          state.alpha = alpha * cg->alpha();
          state.blocksRaycasts = cg->blocksRaycasts();
        } else {
          state.alpha *= cg->alpha();
          state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts();
        }
      } else if (auto* m = dynamic_cast<Mask*>(comp)) {
        if (!mask) mask = m;
      } else if (!first && dynamic_cast<Canvas*>(comp)) {
        return;  // a nested canvas draws itself
      }
    }
    if (!first) state.world = state.world * g.transform().localMatrix();
    Vec2 size = parentSize;
    if (rt) {
      size = first ? rt->size()
                   : Vec2{parentSize.x * (rt->anchorMax().x - rt->anchorMin().x) + rt->sizeDelta().x,
                          parentSize.y * (rt->anchorMax().y - rt->anchorMin().y) + rt->sizeDelta().y};
      state.rect = {-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    }
    if (!mask || mask->showMaskGraphic())
      for (Graphic* gr : graphics) {
        GraphicVisit v = state;
        v.graphic = gr;
        visit(v);
      }
    if (mask) {
      Rect r = imageBounds(toImage, state.rect, state.world);
      state.clip = state.clipped ? intersect(state.clip, r) : r;
      state.clipped = true;
    }
    for (std::size_t i = 0; i < g.children().size(); ++i) self(self, *g.children()[i], state, size, false);
  };
  walk(walk, gameObject(), start, Vec2{}, true);
}

bool Canvas::drawsFor(const Camera& camera) const {
  const Canvas& root = rootCanvas();
  if (renderMode() == RenderMode::ScreenSpaceCamera) return &camera == root.camera_.get();
  // An overlay draws once, over everything: with the last camera of the frame that sees it.
  std::int64_t frame = engine().time().frameCount;
  if (frame != lastCameraFrame_ || !lastCamera_) {
    auto cams = Camera::all(engine());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    lastCamera_ = nullptr;
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
      if ((*it)->sees(gameObject())) {
        lastCamera_ = *it;
        break;
      }
    lastCameraFrame_ = frame;
  }
  return lastCamera_.get() == &camera;
}

void Canvas::draw(DrawContext& ctx) {
  if (!drawsFor(ctx.camera)) return;
  refresh();
  const Canvas& root = rootCanvas();
  MeshContext mc{&ctx.system.texts(), root.scaleFactor(), this};
  const Affine2 toImage = worldToImage();
  GreyscaleCache& grey = greyscale();
  std::vector<Vertex> verts, clipped;
  std::vector<int> clippedIdx;
  visitGraphics(ctx.alpha, [&](const GraphicVisit& v) {
    Graphic& g = *v.graphic;
    const Color base = g.color(), tint = g.tint();
    if (base.a * tint.a * v.alpha <= 0) return;
    bool greyed = false;
    for (auto& c : g.gameObject().components())
      if (auto* e = dynamic_cast<const UIEffect*>(c.get()); e && e->enabled() && e->mode() == EffectMode::Grayscale)
        greyed = true;
    const UiMesh& mesh = g.mesh(mc, v.rect);
    const Affine2 m = toImage * v.world;
    for (const UiDraw& d : mesh.draws()) {
      if (d.indices.empty()) continue;
      verts.clear();
      for (const UiVertex& u : d.vertices) {
        Color c = d.tinted ? Color{u.color.r * base.r, u.color.g * base.g, u.color.b * base.b, u.color.a * base.a}
                           : Color{u.color.r, u.color.g, u.color.b, u.color.a * base.a};
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * v.alpha};
        if (greyed) c = UIEffect::grey(c);
        verts.push_back({m.apply(u.position), Rgba8::from(c), u.uv});
      }
      TexturePtr tex = greyed && d.texture ? grey.grey(d.texture) : d.texture;
      if (!v.clipped) {
        ctx.out.triangles(tex.get(), verts, d.indices);
        continue;
      }
      clipped.clear();
      clippedIdx.clear();
      clipTriangles(verts, d.indices, v.clip, clipped, clippedIdx);
      if (!clippedIdx.empty()) ctx.out.triangles(tex.get(), clipped, clippedIdx);
    }
  });
}

void Canvas::addSpriteAtlas(std::string name, SpriteAtlasPtr atlas) { atlases_[std::move(name)] = std::move(atlas); }

SpritePtr Canvas::inlineSprite(std::string_view atlas, std::string_view name) const {
  const auto& atlases = rootCanvas().atlases_;
  if (!atlas.empty()) {
    auto it = atlases.find(atlas);
    return it != atlases.end() && it->second ? it->second->getSprite(name) : nullptr;
  }
  for (auto& [n, a] : atlases)
    if (a)
      if (auto s = a->getSprite(name)) return s;
  return nullptr;
}

std::vector<Canvas*> Canvas::inDrawingOrder(Engine& engine) {
  struct Entry {
    Canvas* canvas;
    float depth;
    int layer, order, index;
  };
  std::vector<Entry> found;
  RenderSystem* rs = RenderSystem::find(engine);
  int counter = 0;
  auto walk = [&](auto& self, const GameObject& g) -> void {
    if (!g.activeSelf() || g.isBeingDestroyed()) return;
    for (auto& comp : g.components()) {
      auto* c = dynamic_cast<Canvas*>(comp.get());
      if (!c || !c->enabled() || c->isBeingDestroyed()) continue;
      Camera* cam = c->rootCanvas().camera();
      float depth =
          c->renderMode() == RenderMode::ScreenSpaceCamera ? cam->depth() : std::numeric_limits<float>::infinity();
      int layer = rs ? rs->sortingLayers().rankOf(c->sortingLayerName()) : 0;
      found.push_back({c, depth, layer, c->sortingOrder(), counter});
    }
    ++counter;
    for (auto& ch : g.children()) self(self, *ch);
  };
  for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : s->roots()) walk(walk, *root);
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.depth, a.layer, a.order, a.index) < std::tie(b.depth, b.layer, b.order, b.index);
  });
  std::vector<Canvas*> out;
  for (auto& e : found) out.push_back(e.canvas);
  return out;
}

}  // namespace eng::ui
