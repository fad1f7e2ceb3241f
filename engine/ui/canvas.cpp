/*
 * Lays out a tree of UI objects and turns its graphics into triangles. Drawing first settles
 * whether this camera is the one to draw for, then refreshes the layout from the root canvas down,
 * and last walks the canvas's plan, handing alpha, clip and transform from parent to child.
 * Camera, scale and sprite atlases are taken from the root canvas, so a nested canvas follows its
 * root. A separate static pass sorts the canvases into drawing order.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

#include "engine/core/engine.hpp"
#include "engine/core/hierarchy_order.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_plan.hpp"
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

// Tells apart canvases on the same object when their hierarchy places are compared.
std::uint32_t componentIndexOf(const Component& c) {
  const auto& list = c.gameObject().components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return static_cast<std::uint32_t>(i);
  return static_cast<std::uint32_t>(list.size());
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

// A camera that is missing, inactive or disabled turns the canvas into an overlay. Code that has
// seen the camera mode may therefore use the root's camera without a null check.
RenderMode Canvas::renderMode() const {
  Camera* c = rootCanvas().camera_.get();
  return c && c->isActiveAndEnabled() ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
}

// Blends the width and height ratios by their logarithms, so doubling one and halving the other
// cancel out at a match of 0.5. With a reference of 800 by 600, a canvas of 1600 by 600 and match
// 0.5, the logs are 1 and 0 and the factor is 2^0.5, about 1.41. Match 0 follows the width alone,
// 1 the height alone. An unset reference or an empty screen gives 1.
float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  PixelSize c = screen().canvas;
  if (root.reference_.x <= 0 || root.reference_.y <= 0 || c.width <= 0 || c.height <= 0) return 1;
  float lw = std::log2(c.width / root.reference_.x), lh = std::log2(c.height / root.reference_.y);
  return std::exp2(lw + (lh - lw) * std::clamp(root.match_, 0.0f, 1.0f));
}

// The size in canvas units, which times the scale factor gives pixels: 1600 by 600 at 1.41 is
// about 1131 by 424.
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

// Climbs to the very top instead of stopping at the first hit, so the outermost enabled canvas
// wins; with none above, the canvas is its own root.
const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    for (auto* c : p->getComponents<Canvas>())
      if (c->enabled()) root = c;
  return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

// The search begins at the object itself and stops at the nearest enabled canvas, unlike
// rootCanvas().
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

// Image y runs down while world y runs up, so an overlay flips it: at a height of 600, world y 0
// lands on 600 and 600 on 0.
Affine2 Canvas::worldToImage() const {
  if (renderMode() == RenderMode::ScreenSpaceCamera) return rootCanvas().camera_->worldToCanvasImage();
  float h = static_cast<float>(screen().canvas.height);
  return {1, 0, 0, -1, 0, h};
}

// Reads this canvas's own camera, so it may only run on a root, which refresh() ensures. Position,
// scale, rotation, anchors and pivot are written only when they differ.
void Canvas::placeRoot() {
  ScreenMetrics sm = screen();
  const float s = scaleFactor();
  Transform& t = transform();
  Vec3 at = t.position();
  float k = s;
  if (renderMode() == RenderMode::ScreenSpaceCamera) {
    Camera& cam = *camera_;
    float h = static_cast<float>(std::max(1, sm.canvas.height));
    // World units per canvas unit. With scale 1, orthographic size 5 and height 600 it is 10 /
    // 600, so 600 canvas units fill the 10 world units the camera sees.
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

// The order matters: the root is placed first, since the sizes below follow from it, and the plan
// is updated before its steps are read. A step is either one rectangle or a range of layout
// controllers.
void Canvas::refresh() {
  if (!isRootCanvas()) {
    rootCanvas().refresh();
    return;
  }
  placeRoot();
  plan_.update(gameObject());
  for (const CanvasPlan::RefreshStep& step : plan_.refreshSteps()) {
    if (step.rect) {
      step.rect->current();
      continue;
    }
    // Every size controller of the range runs before the first place controller, so placing works
    // with finished sizes.
    for (auto phase : {LayoutController::Phase::Size, LayoutController::Phase::Place})
      for (std::uint32_t i = step.from; i < step.to; ++i) {
        LayoutController* lc = plan_.controller(i);
        if (lc->phase() == phase && lc->isActiveAndEnabled()) lc->updateLayout(false);
      }
  }
}

// Visits parents before children, so later visits belong on top. It does not run the layout
// controllers; draw() calls refresh() beforehand for that.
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
      // Each enabled mask further up can only shrink the clip, since the boxes are intersected.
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
  plan_.update(gameObject());
  const auto& nodes = plan_.nodes();
  // The state is passed by value, so what a node changes reaches its descendants but not its
  // siblings.
  auto walk = [&](auto& self, std::uint32_t at, GraphicVisit state, Vec2 parentSize) -> void {
    const CanvasPlan::Node& n = nodes[at];
    const bool first = at == 0;
    for (std::uint32_t i = n.groupsFrom; i < n.groupsTo; ++i) {
      const CanvasGroup* cg = plan_.group(i);
      if (cg->ignoreParentGroups()) {
        // Starts again from the alpha given to the whole visit, which drops the groups above but
        // keeps the canvas's own fade. With 0.5 for the visit, 0.4 for a parent group and 0.8
        // here, the result is 0.4; without the flag it would be 0.16.
        state.alpha = alpha * cg->alpha();
        state.blocksRaycasts = cg->blocksRaycasts();
      } else {
        state.alpha *= cg->alpha();
        state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts();
      }
    }
    // The first node's transform is already in the starting state; applying it again would double
    // it.
    if (!first) state.world = state.world * n.object->transform().localMatrix();
    Vec2 size = parentSize;
    if (const RectTransform* rt = n.rect) {
      // The anchors take a share of the parent's size and the delta is added: a parent 200 wide,
      // anchors 0.25 to 0.75 and delta 10 give 110, and a pivot of 0.5 puts the left edge at -55.
      // A node without a rectangle hands its parent's size on.
      size = first ? rt->size()
                   : Vec2{parentSize.x * (rt->anchorMax().x - rt->anchorMin().x) + rt->sizeDelta().x,
                          parentSize.y * (rt->anchorMax().y - rt->anchorMin().y) + rt->sizeDelta().y};
      state.rect = {-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    }
    // A mask that hides its own graphic skips only the drawing here; it still clips its children
    // below.
    if (!n.mask || n.mask->showMaskGraphic()) {
      bool greyscale = false;
      for (std::uint32_t i = n.effectsFrom; i < n.effectsTo; ++i) {
        const UIEffect* e = plan_.effect(i);
        if (e->enabled() && e->mode() == EffectMode::Grayscale) greyscale = true;
      }
      for (std::uint32_t i = n.graphicsFrom; i < n.graphicsTo; ++i) {
        GraphicVisit v = state;
        v.graphic = plan_.graphic(i);
        v.greyscale = greyscale;
        visit(v);
      }
    }
    // Applied after the node's own graphics, so a mask clips its descendants and not itself.
    if (n.mask) {
      Rect r = imageBounds(toImage, state.rect, state.world);
      state.clip = state.clipped ? intersect(state.clip, r) : r;
      state.clipped = true;
    }
    // The nodes lie flat in depth-first order and `end` is the index just past a subtree. If child
    // 1 ends at 3, the next sibling is node 3.
    for (std::uint32_t child = at + 1; child < n.end; child = nodes[child].end) self(self, child, state, size);
  };
  if (!nodes.empty()) walk(walk, 0, start, Vec2{});
}

bool Canvas::drawsFor(const Camera& camera) const {
  const Canvas& root = rootCanvas();
  if (renderMode() == RenderMode::ScreenSpaceCamera) return &camera == root.camera_.get();
  // An overlay draws once, over everything: with the last camera of the frame that sees it.
  std::int64_t frame = engine().time().frameCount;
  // The choice is kept for the frame and made again if the chosen camera has gone or none was
  // found.
  if (frame != lastCameraFrame_ || !lastCamera_) {
    auto cams = Camera::all(engine());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    lastCamera_ = nullptr;
    // Searching from the back finds the highest depth first; at equal depth the camera listed
    // later wins.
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
  // Comes after the camera check, so cameras that do not show this canvas cause no layout work.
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
    // Leaves before the mesh is requested, so an invisible graphic costs no mesh work.
    if (base.a * tint.a * v.alpha <= 0) return;
    const bool greyed = v.greyscale;
    const UiMesh& mesh = g.mesh(mc, v.rect);
    const Affine2 m = toImage * v.world;
    for (const UiDraw& d : mesh.draws()) {
      if (d.indices.empty()) continue;
      verts.clear();
      for (const UiVertex& u : d.vertices) {
        // An untinted draw keeps its own colours and takes only the alpha of the graphic's colour;
        // the tint and the inherited alpha apply to both kinds. Vertex alpha 1, base 0.5, tint 1
        // and inherited 0.5 end as 0.25.
        Color c = d.tinted ? Color{u.color.r * base.r, u.color.g * base.g, u.color.b * base.b, u.color.a * base.a}
                           : Color{u.color.r, u.color.g, u.color.b, u.color.a * base.a};
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * v.alpha};
        // Greying follows the tint, so that the tint loses its hue too; the texture needs its own
        // grey version below.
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
      // The vertices are already in image space, the space of the clip box, so the two can be
      // compared directly.
      clipTriangles(verts, d.indices, v.clip, clipped, clippedIdx);
      if (!clippedIdx.empty()) ctx.out.triangles(tex.get(), clipped, clippedIdx);
    }
  });
}

void Canvas::addSpriteAtlas(std::string name, SpriteAtlasPtr atlas) { atlases_[std::move(name)] = std::move(atlas); }

// A named atlas is the only one searched, with no fallback when it lacks the sprite. With an empty
// atlas name, the first atlas that has the sprite supplies it. Null entries are passed over.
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

// Sorts by camera depth, then sorting layer, then sorting order, and settles ties by hierarchy
// place. Overlays get infinite depth, which puts them after every canvas of finite camera depth
// and leaves them equal among themselves, so the later keys decide.
std::vector<Canvas*> Canvas::inDrawingOrder(Engine& engine) {
  struct Entry {
    Canvas* canvas;
    float depth;
    int layer, order;
    std::uint32_t from, to;  // its hierarchy place in `paths`
  };
  std::vector<Entry> found;
  // A canvas's place in the hierarchy only moves when the structure does, which most frames it
  // does not: each canvas keeps its path with the stamp it was worked out at.
  std::optional<HierarchyOrder> hierarchy;
  HierarchyOrder::Path paths;
  RenderSystem* rs = RenderSystem::find(engine);
  const std::uint64_t stamp = engine.structureStamp();
  for (Component* comp : engine.componentList<Canvas>().items()) {
    auto* c = static_cast<Canvas*>(comp);
    if (c->isBeingDestroyed()) continue;
    Camera* cam = c->rootCanvas().camera();
    float depth =
        c->renderMode() == RenderMode::ScreenSpaceCamera ? cam->depth() : std::numeric_limits<float>::infinity();
    int layer = rs ? rs->sortingLayers().rankOf(c->sortingLayerName()) : 0;
    if (!c->orderPathKnown_ || c->orderPathStamp_ != stamp) {
      // Built only when some canvas has an outdated path, and then shared by the rest of the loop.
      if (!hierarchy) hierarchy.emplace(engine);
      c->orderPath_.clear();
      hierarchy->append(c->gameObject(), componentIndexOf(*c), c->orderPath_);
      c->orderPathStamp_ = stamp;
      c->orderPathKnown_ = true;
    }
    // Entries hold offsets instead of pointers because `paths` may move as it grows; spans are
    // taken only once it is full.
    const auto from = static_cast<std::uint32_t>(paths.size());
    paths.insert(paths.end(), c->orderPath_.begin(), c->orderPath_.end());
    found.push_back({c, depth, layer, c->sortingOrder(), from, static_cast<std::uint32_t>(paths.size())});
  }
  auto span = [&paths](const Entry& e) { return std::span<const std::uint32_t>(paths.data() + e.from, e.to - e.from); };
  std::sort(found.begin(), found.end(), [&](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return HierarchyOrder::less(span(a), span(b));
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (auto& e : found) out.push_back(e.canvas);
  return out;
}

// Joins the canvas list as well as the renderers' own, since inDrawingOrder() finds canvases
// through it.
void Canvas::enlist() {
  Renderer::enlist();
  engine().componentList<Canvas>().add(this);
}

void Canvas::delist() {
  Renderer::delist();
  if (attached()) engine().componentList<Canvas>().remove(this);
}

// Virtual calls in a destructor do not reach derived overrides, so the version that runs is named
// outright.
Canvas::~Canvas() { Canvas::delist(); }

}  // namespace eng::ui
