#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_device.hpp"

namespace eng {

class Texture;

// A device without a window: it counts and records what is drawn and keeps no pixels. Its window
// size can be set to stand for any screen.
class NullDevice final : public RenderDevice {
 public:
  struct DrawCall {
    std::weak_ptr<const Texture> texture;  // expired for untextured draws
    std::string textureName;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  explicit NullDevice(PixelSize canvas = {1080, 1920}) : canvas_(canvas), window_(canvas) {}
  NullDevice(PixelSize canvas, PixelSize window) : canvas_(canvas), window_(window) {}

  const char* backendName() const override { return "null"; }
  PixelSize canvasSize() const override { return canvas_; }
  PixelSize windowSize() const override { return window_; }
  void setWindowSize(PixelSize window) { window_ = window; }
  void setCanvasSize(PixelSize canvas) { canvas_ = canvas; }
  Image readPixels() override { return {}; }
  // By default the device records every draw call (tests read them); a headless run that only
  // needs frames to pass switches that off, and the render system then draws nothing.
  void setRecordsDraws(bool on) { recordsDraws_ = on; }
  bool wantsTriangles() const override { return recordsDraws_; }

  // The draw calls of the frame being drawn, or of the last one once it is presented.
  const std::vector<DrawCall>& frameDrawCalls() const { return calls_; }
  const std::vector<Color>& frameClears() const { return clears_; }

 protected:
  void onBeginFrame() override;
  void onClear(Color color) override { clears_.push_back(color); }
  void onDraw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void onPresent() override {}

 private:
  PixelSize canvas_, window_;
  std::vector<DrawCall> calls_;
  std::vector<Color> clears_;
  bool recordsDraws_ = true;
};

}  // namespace eng
