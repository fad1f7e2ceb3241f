/*
 * Converts points between world, canvas, viewport and screen space, and finds an engine's cameras
 * in hierarchy order. The conversions share one scale, canvas height over twice the orthographic
 * size, and pass through canvas space; screen metrics are fetched on each call, so a resize takes
 * effect at once. Cameras add themselves to the engine's component list in enlist and leave it in
 * delist, and the look-ups sort that list anew on each call.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <span>

#include "engine/core/hierarchy_order.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"

namespace eng {
namespace {
// Several cameras on one object keep their order on it.
std::size_t componentIndex(const Component& c) {
  const auto& list = c.gameObject().components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return i;
  return list.size();
}
}  // namespace


// The range test comes first because shifting a 32-bit mask by a negative count or by 32 and more
// is undefined. Layer 5 is seen when the mask has bit 0x20.
bool Camera::sees(const GameObject& obj) const {
  int layer = obj.layer();
  return layer >= 0 && layer < 32 && ((cullingMask_ >> layer) & 1u);
}

ScreenMetrics Camera::screen() const {
  if (auto* rs = engine().system<RenderSystem>()) return rs->screen();
  return {};
}

float Camera::aspect() const {
  PixelSize c = screen().canvas;
  return c.height > 0 ? static_cast<float>(c.width) / c.height : 1;
}

// The size is a half height: size 5 on a 2:1 canvas at the origin gives {-10, -5, 20, 10}.
Rect Camera::worldRect() const {
  Vec2 p = transform().position().xy();
  float h = orthographicSize_, w = h * aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

// Both axes use the scale taken from the height. With size 5 and a canvas 1000 high a pixel is
// 0.01 units, so canvas y 750 lies 2.5 above the camera.
Vec2 Camera::canvasToWorld(Vec2 canvas) const {
  PixelSize c = screen().canvas;
  Vec2 p = transform().position().xy();
  float unitsPerPixel = c.height > 0 ? 2 * orthographicSize_ / c.height : 0;
  return {p.x + (canvas.x - c.width / 2.0f) * unitsPerPixel, p.y + (canvas.y - c.height / 2.0f) * unitsPerPixel};
}

// The inverse of canvasToWorld: 2.5 units above the camera at 100 pixels per unit gives 500 + 250
// = 750. A size of 0 maps all points to the canvas center.
Vec2 Camera::worldToCanvas(Vec2 world) const {
  PixelSize c = screen().canvas;
  Vec2 p = transform().position().xy();
  float pixelsPerUnit = orthographicSize_ != 0 ? c.height / (2 * orthographicSize_) : 0;
  return {c.width / 2.0f + (world.x - p.x) * pixelsPerUnit, c.height / 2.0f + (world.y - p.y) * pixelsPerUnit};
}

Vec2 Camera::screenToWorld(Vec2 s) const { return canvasToWorld(screen().screenToCanvas(s)); }
Vec2 Camera::worldToScreen(Vec2 w) const { return screen().canvasToScreen(worldToCanvas(w)); }

Vec2 Camera::viewportToWorld(Vec2 v) const {
  PixelSize c = screen().canvas;
  return canvasToWorld({v.x * c.width, v.y * c.height});
}

Vec2 Camera::worldToViewport(Vec2 w) const {
  PixelSize c = screen().canvas;
  Vec2 k = worldToCanvas(w);
  return {c.width > 0 ? k.x / c.width : 0, c.height > 0 ? k.y / c.height : 0};
}

// The point at canvas y 750 of 1000 lands in row 250 here.
Affine2 Camera::worldToCanvasImage() const {
  PixelSize c = screen().canvas;
  Vec2 p = transform().position().xy();
  float k = orthographicSize_ != 0 ? c.height / (2 * orthographicSize_) : 0;
  // x' = W/2 + (x - px) k; y' = H/2 - (y - py) k: canvas images count rows from the top.
  return {k, 0, 0, -k, c.width / 2.0f - p.x * k, c.height / 2.0f + p.y * k};
}

Camera::~Camera() { Camera::delist(); }
void Camera::enlist() { engine().componentList<Camera>().add(this); }
void Camera::delist() {
  // The destructor calls this too, so it must cope with a camera that is not attached.
  if (attached()) engine().componentList<Camera>().remove(this);
}

std::vector<Camera*> Camera::all(Engine& engine) {
  const auto& listed = engine.componentList<Camera>().items();
  struct Entry {
    Camera* camera;
    // Offsets, not pointers, since paths may reallocate while later cameras append to it.
    std::size_t from, to;
  };
  std::vector<Entry> entries;
  HierarchyOrder::Path paths;
  HierarchyOrder order(engine);
  for (Component* c : listed) {
    auto* cam = static_cast<Camera*>(c);
    if (cam->isBeingDestroyed()) continue;
    const std::size_t from = paths.size();
    order.append(cam->gameObject(), 0, paths);
    entries.push_back({cam, from, paths.size()});
  }
  std::vector<Camera*> out;
  // Spans are made after the last append, when the storage no longer moves.
  auto span = [&paths](const Entry& e) { return std::span<const std::uint32_t>(paths.data() + e.from, e.to - e.from); };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (HierarchyOrder::less(span(a), span(b))) return true;
    if (HierarchyOrder::less(span(b), span(a))) return false;
    // Neither path is less, so the position among the object's components breaks the tie;
    // std::sort alone would leave that order open.
    return componentIndex(*a.camera) < componentIndex(*b.camera);
  });
  for (auto& e : entries) out.push_back(e.camera);
  return out;
}

TagId Camera::mainCameraTagId() {
  static const TagId id = TagId::of(kMainCameraTag);
  return id;
}

// Hierarchy order decides between several tagged cameras, not depth.
Camera* Camera::main(Engine& engine) {
  const TagId mainTag = mainCameraTagId();
  for (Camera* c : all(engine))
    if (c->gameObject().compareTag(mainTag)) return c;
  return nullptr;
}

}  // namespace eng
