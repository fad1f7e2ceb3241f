#include "engine/render/render_system.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/alpha_group.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"

namespace eng {

struct RenderSystem::Item {
  Renderer* renderer;
  // Sort key: the group's (or the renderer's own) layer, order and hierarchy index, then the
  // renderer's own layer, order and hierarchy index within the group.
  int groupLayer, groupOrder, groupIndex;
  int layer, order, index;
  float alpha;
  auto key() const { return std::tie(groupLayer, groupOrder, groupIndex, layer, order, index); }
};

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine),
      device_(device ? std::move(device) : std::make_unique<NullDevice>()),
      fonts_(std::make_unique<FontLibrary>()),
      texts_(std::make_unique<TextCache>(*fonts_)) {}

RenderSystem::~RenderSystem() {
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
struct Group {
  bool set = false;
  int layer = 0, order = 0, index = 0;
};
}  // namespace

void RenderSystem::collect(std::vector<Item>& items, std::vector<Camera*>& cameras) {
  int counter = 0;
  auto visit = [&](auto& self, const GameObject& g, float alpha, Group group) -> void {
    if (!g.activeSelf() || g.isBeingDestroyed()) return;
    for (auto& c : g.components()) {
      Component* comp = c.get();
      if (!comp->enabled() || comp->isBeingDestroyed()) continue;
      if (auto* a = dynamic_cast<AlphaGroup*>(comp)) alpha *= a->alpha();
      if (auto* sg = dynamic_cast<SortingGroup*>(comp); sg && !group.set)
        group = {true, layers_.rankOf(sg->sortingLayerName()), sg->sortingOrder(), counter++};
      if (auto* cam = dynamic_cast<Camera*>(comp)) cameras.push_back(cam);
    }
    for (auto& c : g.components()) {
      auto* r = dynamic_cast<Renderer*>(c.get());
      if (!r || !r->enabled() || r->isBeingDestroyed()) continue;
      int layer = layers_.rankOf(r->sortingLayerName());
      int index = counter++;
      if (group.set)
        items.push_back({r, group.layer, group.order, group.index, layer, r->sortingOrder(), index, alpha});
      else
        items.push_back({r, layer, r->sortingOrder(), index, 0, 0, 0, alpha});
    }
    for (auto& ch : g.children()) self(self, *ch, alpha, group);
  };
  for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
    for (auto& root : s->roots()) visit(visit, *root, 1.0f, Group{});
}

void RenderSystem::render() {
  std::vector<Item> items;
  std::vector<Camera*> cameras;
  collect(items, cameras);
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key() < b.key(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

  lastOrder_.clear();
  RenderStats stats;
  stats.cameras = static_cast<int>(cameras.size());
  device_->beginFrame();
  if (cameras.empty()) device_->clear(Color::black());
  {
    DrawList list(*device_);
    for (Camera* cam : cameras) {
      if (cam->clearFlags() == CameraClear::SolidColor) {
        list.flush();
        device_->clear(cam->backgroundColor());
      }
      const Affine2 view = cam->worldToCanvasImage();
      for (const Item& it : items) {
        if (!cam->sees(it.renderer->gameObject())) continue;
        DrawContext ctx{*cam, *this, list, view, it.alpha};
        it.renderer->draw(ctx);
        lastOrder_.push_back({cam, it.renderer});
        ++stats.renderers;
      }
      list.flush();
    }
  }
  stats.drawCalls = device_->stats().frameDrawCalls;
  stats.triangles = device_->stats().frameTriangles;
  device_->present();
  lastFrame_ = stats;
}

void RenderSystem::shutdown() { lastOrder_.clear(); }

}  // namespace eng
