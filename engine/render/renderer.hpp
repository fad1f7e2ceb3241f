#pragma once
#include <cmath>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sorting_layers.hpp"

namespace eng {

class Camera;
class DrawList;
class RenderSystem;

// What a renderer needs to draw itself for one camera.
struct DrawContext {
  const Camera& camera;
  RenderSystem& system;
  DrawList& out;
  Affine2 worldToCanvas;  // world units to canvas pixels (y down)
  float alpha = 1;        // product of the alpha groups above the renderer

  Vec2 toCanvas(Vec2 world) const { return worldToCanvas.apply(world); }
  // Canvas pixels per world unit.
  float pixelsPerUnit() const { return std::abs(worldToCanvas.a); }
};

// Base of everything that draws. Renderers are drawn by camera depth, then sorting layer, then
// order in layer, then hierarchy order (depth first, this object before its children). A
// SortingGroup above a renderer sorts it as part of the group; AlphaGroups fade it.
class Renderer : public Component {
 public:
  ~Renderer() override;
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);

 protected:
  friend class RenderSystem;
  // Renderers keep the engine's list of them (the render system draws from it).
  void enlist() override;
  void delist() override;
  // Adds this renderer's triangles; called only for active, enabled renderers that the camera sees.
  virtual void draw(DrawContext& ctx) = 0;

 private:
  std::string sortingLayerName_ = SortingLayers::kDefault;
  int sortingOrder_ = 0;
};

}  // namespace eng
