#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/screen.hpp"

namespace eng {

class Texture;

// One corner of a triangle: canvas pixels from the canvas's top-left corner (y down, as in
// images), a colour that multiplies the texture, and texture coordinates (0..1 from the top-left).
struct Vertex {
  Vec2 position;
  Rgba8 color{255, 255, 255, 255};
  Vec2 uv;
};

struct DeviceStats {
  std::int64_t frames = 0;          // presented
  std::int64_t drawCalls = 0;       // since the device was made
  std::int64_t triangles = 0;
  int frameDrawCalls = 0;           // of the frame being drawn, or the last one after present
  int frameTriangles = 0;
  int frameClears = 0;
  int lastFrameDrawCalls = 0;       // of the last presented frame
  int lastFrameTriangles = 0;
  std::int64_t textureUploads = 0;  // textures a device made or refreshed from their pixels
};

// Where frames are drawn: a window (SDL2) or nothing (null). The render system calls, per frame,
// beginFrame, any number of clear and drawTriangles, then present. The canvas is the fixed-size
// surface that is drawn; the window shows it letterboxed.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  virtual const char* backendName() const = 0;
  virtual PixelSize canvasSize() const = 0;
  virtual PixelSize windowSize() const = 0;
  ScreenMetrics screen() const { return {windowSize(), canvasSize()}; }

  void beginFrame();
  void clear(Color color);
  // A null texture draws the vertex colours alone.
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  void present();

  // False for a device that only counts frames: the render system then builds no triangles at
  // all (a headless run has no one to look at them).
  virtual bool wantsTriangles() const { return true; }

  // Whether image filters can redraw the canvas (a device that keeps no pixels cannot).
  virtual bool supportsImageEffects() const { return false; }
  // Draws the canvas into a temporary surface of `through` pixels and back over the whole
  // canvas, both ways with linear filtering: a cheap blur that grows with the ratio of the sizes.
  // False when the device cannot (or `through` is empty).
  virtual bool resampleCanvas(PixelSize through) {
    (void)through;
    return false;
  }

  // The canvas as last drawn; empty when the device keeps no pixels.
  virtual Image readPixels() = 0;
  bool saveScreenshot(const std::string& pngPath);

  const DeviceStats& stats() const { return stats_; }

 protected:
  RenderDevice() = default;
  virtual void onBeginFrame() {}
  virtual void onClear(Color color) = 0;
  virtual void onDraw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
  virtual void onPresent() = 0;
  void countUpload() { ++stats_.textureUploads; }

 private:
  DeviceStats stats_;
};

}  // namespace eng
