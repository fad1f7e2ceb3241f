#pragma once
#include <memory>

#include "engine/render/render_device.hpp"
#include "engine/render/soft_canvas.hpp"

namespace testing_support {

// Draws every frame twice, through SDL's OpenGL renderer in a hidden window on the X server and
// on the engine's software canvas, so that a test compares two pictures of the very same frame.
// Reads back (and saves as screenshots) the OpenGL one.
class ParityDevice final : public eng::RenderDevice {
 public:
  // Null, with a log line, when no OpenGL window opens.
  static std::unique_ptr<ParityDevice> open();

  const char* backendName() const override { return "parity"; }
  eng::PixelSize canvasSize() const override { return gl_->canvasSize(); }
  eng::PixelSize windowSize() const override { return gl_->windowSize(); }
  bool supportsImageEffects() const override { return true; }
  bool resampleCanvas(eng::PixelSize through) override;
  eng::Image readPixels() override { return gl_->readPixels(); }
  eng::Image softPixels() const { return soft_.toImage(); }

 protected:
  void onBeginFrame() override { gl_->beginFrame(); }
  void onClear(eng::Color color) override;
  void onDraw(const eng::Texture* texture, std::span<const eng::Vertex> vertices, std::span<const int> indices) override;
  void onPresent() override { gl_->present(); }

 private:
  explicit ParityDevice(std::unique_ptr<eng::RenderDevice> gl);
  std::unique_ptr<eng::RenderDevice> gl_;
  eng::soft::SoftCanvas soft_;
};

}  // namespace testing_support
