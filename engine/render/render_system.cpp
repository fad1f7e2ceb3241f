/*
 * Turns the engine's lists of cameras, renderers and groups into drawn frames. Sorting is costly,
 * so it is kept apart from drawing: a rebuild flattens the hierarchy into a sorted list of
 * renderers, each with a range of alpha groups, and frames reuse that list until a stamp changes.
 * Each frame then goes through the cameras by depth, draws what each one sees through a shared
 * draw list, applies the camera's filter and presents. Alpha values and camera depths are read
 * anew each frame, so changing them needs no rebuild.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "engine/core/engine.hpp"
#include "engine/core/hierarchy_order.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/alpha_group.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"

namespace eng {

// Lives only during a rebuild. Hierarchy places are index ranges into one shared array, since
// pointers would break when that array grows.
struct RenderSystem::Item {
  Renderer* renderer;
  std::uint32_t alphaFrom, alphaTo;
  // Sort key: the group's (or the renderer's own) layer, order and hierarchy place, then the
  // renderer's own layer, order and place within the group.
  int groupLayer, groupOrder;
  std::uint32_t groupFrom, groupTo;
  int layer, order;
  std::uint32_t ownFrom, ownTo;
};

// A null device is replaced by a NullDevice, so device_ can be used without a check.
RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine),
      device_(device ? std::move(device) : std::make_unique<NullDevice>()),
      fonts_(std::make_unique<FontLibrary>()),
      texts_(std::make_unique<TextCache>(*fonts_)) {}

RenderSystem::~RenderSystem() {
  // The text cache was built on the font library, so it goes first.
  texts_.reset();
  fonts_.reset();
}

RenderSystem* RenderSystem::find(Engine& engine) { return engine.system<RenderSystem>(); }

RenderSystem& RenderSystem::of(Engine& engine) {
  if (auto* rs = find(engine)) return *rs;
  return engine.addSystem(std::make_unique<RenderSystem>(engine, std::make_unique<NullDevice>()));
}

const SpritePtr& RenderSystem::softDotSprite() {
  if (!softDot_) {
    Image img(32, 32);
    Painter(img).fillCircle({16, 16}, 12, Color::white(), 8);
    softDot_ = Sprite::fromImage(std::move(img), "builtin/soft-dot", {0.5f, 0.5f}, 32);
  }
  return softDot_;
}

const SpritePtr& RenderSystem::whiteSprite() {
  if (!white_) white_ = Sprite::fromImage(Image(4, 4, {255, 255, 255, 255}), "builtin/white", {0.5f, 0.5f}, 4);
  return white_;
}

namespace {

std::uint32_t componentIndex(const Component& c) {
  const auto& list = c.gameObject().components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return static_cast<std::uint32_t>(i);
  return static_cast<std::uint32_t>(list.size());
}

}  // namespace

void RenderSystem::rebuildOrder() {
  // render compares these two values with the current ones to decide whether the order still
  // holds.
  orderStamp_ = engine_.structureStamp();
  orderLayers_ = layers_.revision();
  cameras_ = Camera::all(engine_);

  // The first group on an object (in component order) is the one that counts; the outermost
  // object with a group sorts everything below it.
  std::unordered_map<const GameObject*, SortingGroup*> groupOf;
  for (Component* c : engine_.componentList<SortingGroup>().items()) {
    auto* g = static_cast<SortingGroup*>(c);
    // A component being destroyed can still be in the list; skipping it keeps its pointer out of
    // the results.
    if (g->isBeingDestroyed()) continue;
    auto& slot = groupOf[&g->gameObject()];
    if (!slot || componentIndex(*g) < componentIndex(*slot)) slot = g;
  }
  std::unordered_map<const GameObject*, std::vector<const AlphaGroup*>> alphasOf;
  for (Component* c : engine_.componentList<AlphaGroup>().items())
    if (!c->isBeingDestroyed()) alphasOf[&c->gameObject()].push_back(static_cast<const AlphaGroup*>(c));
  for (auto& [obj, list] : alphasOf)
    if (list.size() > 1)
      std::sort(list.begin(), list.end(),
                [](const AlphaGroup* a, const AlphaGroup* b) { return componentIndex(*a) < componentIndex(*b); });

  HierarchyOrder hierarchy(engine_);
  HierarchyOrder::Path paths;
  std::vector<Item> items;
  std::vector<const GameObject*> chain;
  alphaChains_.clear();
  for (Component* c : engine_.componentList<Renderer>().items()) {
    auto* r = static_cast<Renderer*>(c);
    if (r->isBeingDestroyed()) continue;
    const GameObject& obj = r->gameObject();
    chain.clear();
    // Collected from the object up to its root, then walked in reverse below, so that outer groups
    // are met first.
    for (const GameObject* g = &obj; g; g = g->parent()) chain.push_back(g);
    Item it{};
    it.renderer = r;
    // Alphas multiply from the outermost group in, as a walk down the hierarchy would.
    it.alphaFrom = static_cast<std::uint32_t>(alphaChains_.size());
    const SortingGroup* group = nullptr;
    for (auto g = chain.rbegin(); g != chain.rend(); ++g) {
      // The first group found from the root wins, so a group nested in another does not sort its
      // renderers separately.
      if (!group)
        if (auto found = groupOf.find(*g); found != groupOf.end()) group = found->second;
      if (auto found = alphasOf.find(*g); found != alphasOf.end())
        alphaChains_.insert(alphaChains_.end(), found->second.begin(), found->second.end());
    }
    it.alphaTo = static_cast<std::uint32_t>(alphaChains_.size());
    const int layer = layers_.rankOf(r->sortingLayerName());
    auto place = [&](const GameObject& g, std::uint32_t slot, std::uint32_t& from, std::uint32_t& to) {
      from = static_cast<std::uint32_t>(paths.size());
      hierarchy.append(g, slot, paths);
      to = static_cast<std::uint32_t>(paths.size());
    };
    // Slot 0 is the group's own place, before the renderers of its object.
    if (group) {
      it.groupLayer = layers_.rankOf(group->sortingLayerName());
      it.groupOrder = group->sortingOrder();
      place(group->gameObject(), 0, it.groupFrom, it.groupTo);
      it.layer = layer;
      it.order = r->sortingOrder();
      // The slot follows component order: a renderer that is the third component gets slot 3, so
      // two renderers on one object keep a fixed order.
      place(obj, 1 + componentIndex(*r), it.ownFrom, it.ownTo);
    } else {
      // Without a group, the renderer's own keys take the group's place and compete directly with
      // whole groups. The inner keys stay zero and empty.
      it.groupLayer = layer;
      it.groupOrder = r->sortingOrder();
      place(obj, 1 + componentIndex(*r), it.groupFrom, it.groupTo);
    }
    items.push_back(it);
  }
  auto span = [&paths](std::uint32_t from, std::uint32_t to) {
    return std::span<const std::uint32_t>(paths.data() + from, to - from);
  };
  // The inner keys count only when layer, order and place of the group are equal. In one layer, a
  // renderer of order 1 inside a group of order 5 is thus drawn after an ungrouped renderer of
  // order 3.
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.groupLayer != b.groupLayer) return a.groupLayer < b.groupLayer;
    if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
    auto ga = span(a.groupFrom, a.groupTo), gb = span(b.groupFrom, b.groupTo);
    // Less is asked both ways because two places that are equal must fall through to the inner
    // keys.
    if (HierarchyOrder::less(ga, gb)) return true;
    if (HierarchyOrder::less(gb, ga)) return false;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return HierarchyOrder::less(span(a.ownFrom, a.ownTo), span(b.ownFrom, b.ownTo));
  });
  order_.clear();
  order_.reserve(items.size());
  for (const Item& it : items) order_.push_back({it.renderer, it.alphaFrom, it.alphaTo});
}

void RenderSystem::render() {
  lastOrder_.clear();
  // Such a device still gets its frame begun and presented, so frames are counted, while the
  // statistics and draw order stay empty.
  if (!device_->wantsTriangles()) {
    device_->beginFrame();
    device_->present();
    lastFrame_ = {};
    return;
  }
  if (orderStamp_ != engine_.structureStamp() || orderLayers_ != layers_.revision()) rebuildOrder();
  // Sorts a copy, so cameras_ keeps its hierarchy order; the stable sort uses that order for
  // cameras of equal depth.
  std::vector<Camera*> cameras = cameras_;
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

  RenderStats stats;
  stats.cameras = static_cast<int>(cameras.size());
  device_->beginFrame();
  // With no camera nothing else would clear the canvas.
  if (cameras.empty()) device_->clear(Color::black());
  {
    DrawList list(*device_);
    for (Camera* cam : cameras) {
      if (cam->clearFlags() == CameraClear::SolidColor) {
        // Batched triangles must reach the device before the clear, or they would land on top of
        // it.
        list.flush();
        device_->clear(cam->backgroundColor());
      }
      const Affine2 view = cam->worldToCanvasImage();
      for (const Entry& e : order_) {
        if (!cam->sees(e.renderer->gameObject())) continue;
        float alpha = 1.0f;
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. An empty range leaves 1.
        for (std::uint32_t i = e.alphaFrom; i < e.alphaTo; ++i) alpha *= alphaChains_[i]->alpha();
        DrawContext ctx{*cam, *this, list, view, alpha};
        e.renderer->draw(ctx);
        // One entry per camera and renderer, so a renderer seen by two cameras is listed and
        // counted twice.
        lastOrder_.push_back({cam, e.renderer});
        ++stats.renderers;
      }
      // The filter works on the canvas, so this camera's triangles have to be there first. Cameras
      // that follow draw over the filtered result.
      list.flush();
      if (ImageFilter* filter = cam->imageFilter()) filter->renderImage(*device_);
    }
  }
  // Read after the last flush, so that batched draws are included.
  stats.drawCalls = device_->stats().frameDrawCalls;
  stats.triangles = device_->stats().frameTriangles;
  device_->present();
  lastFrame_ = stats;
}

void RenderSystem::shutdown() { lastOrder_.clear(); }

}  // namespace eng
