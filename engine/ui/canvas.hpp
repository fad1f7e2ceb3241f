#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/ui/canvas_plan.hpp"
#include "engine/ui/greyscale_cache.hpp"

namespace eng::ui {

class Graphic;

enum class RenderMode {
  ScreenSpaceOverlay,  // canvas pixels are the UI's world; drawn by the last camera of the frame
  ScreenSpaceCamera,   // fills a camera's view in that camera's world, drawn in its pass
};

// One graphic as a canvas walks them in drawing order.
struct GraphicVisit {
  Graphic* graphic = nullptr;
  Affine2 world;    // local to world
  Rect rect;        // the graphic's rectangle in its local space
  float alpha = 1;  // of the canvas groups above it (and the render alpha groups)
  bool clipped = false;
  Rect clip;  // canvas image pixels, when clipped
  bool blocksRaycasts = true;
  bool greyscale = false;  // an enabled greyscale effect on the graphic's own object
};

// The root of a UI: the reference screen (1080 x 1920 by default) scaled to the device's canvas,
// laid out in UI units, drawn in hierarchy order (an object before its children) as one renderer
// sorted by its sorting layer and order. A root canvas places its own object over the screen
// each frame. A canvas below another draws its part on its own, sorted by its own order.
// Graphics and rectangles below a canvas form its UI.
class Canvas final : public Renderer {
 public:
  // The object layer of the UI (for camera culling masks).
  static constexpr int kUiLayer = 5;
  ~Canvas() override;

  Vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vec2 r) { reference_ = r; }
  // 0 scales by the widths, 1 by the heights, between them a blend (in log space).
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = m; }
  // With a camera the canvas fills that camera's view; without one (or once it is gone) it is an
  // overlay in canvas pixels.
  Camera* camera() const { return camera_.get(); }
  void setCamera(Camera* c) { camera_ = c; }
  RenderMode renderMode() const;

  // Canvas pixels per UI unit.
  float scaleFactor() const;
  // The screen in UI units.
  Vec2 size() const;
  bool isRootCanvas() const;
  const Canvas& rootCanvas() const;
  Canvas& rootCanvas();

  // Canvas points (pixels of the device's canvas, y up from its lower-left corner) and world.
  Vec2 canvasPointToWorld(Vec2 canvasPoint) const;
  Vec2 worldToCanvasPoint(Vec2 world) const;
  // World to canvas image pixels (y down), as drawn.
  Affine2 worldToImage() const;

  // Places a root canvas over the screen and brings its rectangles and layouts up to date. The
  // event system and drawing call it every frame.
  void refresh();
  // The graphics in drawing order (nested canvases apart), with what the walk knows about each.
  void visitGraphics(float alpha, const std::function<void(const GraphicVisit&)>& visit) const;

  // Sprites that rich text shows inline: <sprite="atlas" name="x">, or <sprite name="x"> from any
  // atlas. Looked up on the root canvas.
  void addSpriteAtlas(std::string name, SpriteAtlasPtr atlas);
  SpritePtr inlineSprite(std::string_view atlas, std::string_view name) const;

  GreyscaleCache& greyscale() { return rootCanvas().grey_; }

  // Every active, enabled canvas, bottom first (the order they are drawn in).
  static std::vector<Canvas*> inDrawingOrder(Engine& engine);
  // The canvas whose UI an object belongs to: the nearest above it, or null.
  static Canvas* of(const GameObject& obj);

 protected:
  void awake() override;
  void draw(DrawContext& ctx) override;
  void enlist() override;
  void delist() override;

 private:
  void placeRoot();
  bool drawsFor(const Camera& camera) const;
  ScreenMetrics screen() const;

  Vec2 reference_{1080, 1920};
  float match_ = 0;
  Handle<Camera> camera_;
  std::map<std::string, SpriteAtlasPtr, std::less<>> atlases_;
  GreyscaleCache grey_;
  mutable CanvasPlan plan_;
  mutable std::int64_t lastCameraFrame_ = -1;
  mutable Handle<Camera> lastCamera_;
  // Its hierarchy path for the drawing order, as of the engine's structure stamp.
  std::vector<std::uint32_t> orderPath_;
  std::uint64_t orderPathStamp_ = 0;
  bool orderPathKnown_ = false;
};

}  // namespace eng::ui
