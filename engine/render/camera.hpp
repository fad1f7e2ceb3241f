#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/tag.hpp"
#include "engine/render/screen.hpp"

namespace eng {

class Engine;
class GameObject;
class RenderDevice;

// Redraws what its camera has drawn, right after the camera's pass (a post effect). The filter's
// owner attaches and detaches it; the camera does not own it.
class ImageFilter {
 public:
  virtual ~ImageFilter() = default;
  virtual void renderImage(RenderDevice& device) = 0;
};

enum class CameraClear {
  SolidColor,  // fills the canvas with the background colour first
  Nothing,     // draws over what earlier cameras drew (a UI camera)
};

// An orthographic camera looking down the z axis from its transform's world position (its
// rotation and scale are not used). It sees the world rectangle of half height `orthographicSize`
// and the canvas's aspect, and draws every renderer whose object layer is in its culling mask.
// Cameras draw in increasing depth.
class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  // The main camera's tag as an id, for the look-ups made every frame.
  static TagId mainCameraTagId();

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }
  CameraClear clearFlags() const { return clear_; }
  void setClearFlags(CameraClear c) { clear_ = c; }
  std::uint32_t cullingMask() const { return cullingMask_; }
  void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }
  bool sees(const GameObject& obj) const;
  ImageFilter* imageFilter() const { return imageFilter_; }
  void setImageFilter(ImageFilter* filter) { imageFilter_ = filter; }

  // The current screen: the render system's window and canvas (the reference canvas without one).
  ScreenMetrics screen() const;
  float aspect() const;
  // Visible world rectangle.
  Rect worldRect() const;

  // Screen points (window pixels, y up from the bottom-left).
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
  // Canvas points (canvas pixels, y up from the bottom-left).
  Vec2 canvasToWorld(Vec2 canvas) const;
  Vec2 worldToCanvas(Vec2 world) const;
  // Viewport points (0..1 over the canvas, y up).
  Vec2 viewportToWorld(Vec2 viewport) const;
  Vec2 worldToViewport(Vec2 world) const;
  // World units to canvas image pixels (y down), as the render system draws.
  Affine2 worldToCanvasImage() const;

  // The first active, enabled camera tagged "MainCamera", in hierarchy order; null when none.
  static Camera* main(Engine& engine);
  // Every active, enabled camera in hierarchy order.
  static std::vector<Camera*> all(Engine& engine);

  ~Camera() override;

 protected:
  void enlist() override;
  void delist() override;

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_ = Color::rgba8(49, 77, 121);
  CameraClear clear_ = CameraClear::SolidColor;
  std::uint32_t cullingMask_ = 0xffffffffu;
  float depth_ = 0;
  ImageFilter* imageFilter_ = nullptr;
};

}  // namespace eng
