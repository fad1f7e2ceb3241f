#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"
#include "engine/render/font.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_cache.hpp"

namespace eng {

class AlphaGroup;
class Camera;
class Engine;
class Renderer;

struct RenderStats {
  int cameras = 0;
  int renderers = 0;  // renderer draws, over all cameras
  int drawCalls = 0;
  int triangles = 0;
};

// One drawn renderer of the last frame, in drawing order.
struct DrawnRenderer {
  Handle<Camera> camera;
  Handle<Renderer> renderer;
};

// Draws the frame in the engine's render phase: every active camera in order of depth (then
// hierarchy order) clears or keeps the canvas and draws the active, enabled renderers it sees,
// sorted by sorting layer, order in layer, then hierarchy order; then the device presents.
// The renderers, cameras and groups come from the engine's lists of them; the drawing order is
// worked out again only when the scenes' structure or the sorting layers changed.
class RenderSystem final : public EngineSystem {
 public:
  RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;

  // The engine's render system; `of` installs one on a null device when there is none.
  static RenderSystem* find(Engine& engine);
  static RenderSystem& of(Engine& engine);

  RenderDevice& device() { return *device_; }
  ScreenMetrics screen() const { return device_->screen(); }
  SortingLayers& sortingLayers() { return layers_; }
  FontLibrary& fonts() { return *fonts_; }
  // Text drawn into textures, cached by text and style (for labels).
  TextCache& texts() { return *texts_; }
  // A white round dot with soft edges (the default particle).
  const SpritePtr& softDotSprite();
  // A small white square (untextured fills that want a sprite).
  const SpritePtr& whiteSprite();

  void render() override;
  void shutdown() override;

  const RenderStats& lastFrame() const { return lastFrame_; }
  const std::vector<DrawnRenderer>& lastDrawOrder() const { return lastOrder_; }

 private:
  struct Item;
  void rebuildOrder();

  struct Entry {
    Renderer* renderer;
    std::uint32_t alphaFrom, alphaTo;  // its alpha groups in alphaChains_, outermost first
  };

  Engine& engine_;
  std::unique_ptr<RenderDevice> device_;
  SortingLayers layers_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextCache> texts_;
  SpritePtr softDot_, white_;
  RenderStats lastFrame_;
  std::vector<DrawnRenderer> lastOrder_;
  std::vector<Entry> order_;
  std::vector<const AlphaGroup*> alphaChains_;
  std::vector<Camera*> cameras_;  // hierarchy order
  std::uint64_t orderStamp_ = ~std::uint64_t{0};
  int orderLayers_ = -1;
};

}  // namespace eng
