#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"

namespace eng {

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

Rect Camera::worldRect() const {
  Vec2 p = transform().position().xy();
  float h = orthographicSize_, w = h * aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vec2 Camera::canvasToWorld(Vec2 canvas) const {
  PixelSize c = screen().canvas;
  Vec2 p = transform().position().xy();
  float unitsPerPixel = c.height > 0 ? 2 * orthographicSize_ / c.height : 0;
  return {p.x + (canvas.x - c.width / 2.0f) * unitsPerPixel, p.y + (canvas.y - c.height / 2.0f) * unitsPerPixel};
}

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

Affine2 Camera::worldToCanvasImage() const {
  PixelSize c = screen().canvas;
  Vec2 p = transform().position().xy();
  float k = orthographicSize_ != 0 ? c.height / (2 * orthographicSize_) : 0;
  // x' = W/2 + (x - px) k; y' = H/2 - (y - py) k: canvas images count rows from the top.
  return {k, 0, 0, -k, c.width / 2.0f - p.x * k, c.height / 2.0f + p.y * k};
}

namespace {
void collectCameras(const GameObject& g, std::vector<Camera*>& out) {
  if (!g.activeSelf() || g.isBeingDestroyed()) return;
  for (auto& c : g.components())
    if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled() && !cam->isBeingDestroyed()) out.push_back(cam);
  for (auto& ch : g.children()) collectCameras(*ch, out);
}
}  // namespace

std::vector<Camera*> Camera::all(Engine& engine) {
  std::vector<Camera*> out;
  for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : s->roots()) collectCameras(*root, out);
  return out;
}

Camera* Camera::main(Engine& engine) {
  for (Camera* c : all(engine))
    if (c->gameObject().compareTag(kMainCameraTag)) return c;
  return nullptr;
}

}  // namespace eng
