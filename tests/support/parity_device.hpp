#pragma once
#include <cstdlib>
#include <memory>

#include "engine/render/render_device.hpp"
#include "engine/render/sdl_device.hpp"
#include "engine/render/soft_canvas.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// Mesa's OpenGL driver keeps a few blocks until the process ends and is unloaded before the leak
// check runs, so no suppression can name it: by then its frames belong to no module. What the
// thread allocates while one of these lives is left out of the check; the rest of a test is
// checked as ever.
class MesaAllocations {
 public:
  MesaAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~MesaAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  MesaAllocations(const MesaAllocations&) = delete;
  MesaAllocations& operator=(const MesaAllocations&) = delete;
};

// Draws every frame twice, through SDL's OpenGL renderer in a hidden window on the X server and
// on the engine's software canvas, so that a test compares two pictures of the very same frame.
// Reads back (and saves as screenshots) the OpenGL one.
class ParityDevice final : public eng::RenderDevice {
 public:
  // Null, with a log line, when no OpenGL window opens.
  static std::unique_ptr<ParityDevice> open(eng::PixelSize canvas = {1080, 1920}, eng::PixelSize window = {540, 960}) {
    // With an X display and no session bus, SDL's D-Bus start would launch a bus through X.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    eng::SdlDeviceConfig config;
    config.videoDriver = "x11";
    config.renderDriver = "opengl";
    config.drawOnProcessorGl = true;
    config.hidden = true;
    config.canvas = canvas;
    config.window = window;
    MesaAllocations mesa;
    auto gl = eng::createSdlDevice(config);
    if (!gl) return nullptr;
    return std::unique_ptr<ParityDevice>(new ParityDevice(std::move(gl)));
  }
  ~ParityDevice() override {
    MesaAllocations mesa;
    gl_.reset();
  }

  const char* backendName() const override { return "parity"; }
  eng::PixelSize canvasSize() const override { return gl_->canvasSize(); }
  eng::PixelSize windowSize() const override { return gl_->windowSize(); }
  bool supportsImageEffects() const override { return true; }
  bool resampleCanvas(eng::PixelSize through) override {
    MesaAllocations mesa;
    if (!gl_->resampleCanvas(through)) return false;
    soft_.resample(through);
    return true;
  }
  eng::Image readPixels() override {
    MesaAllocations mesa;
    return gl_->readPixels();
  }
  eng::Image softPixels() const { return soft_.toImage(); }

 protected:
  void onBeginFrame() override {
    MesaAllocations mesa;
    gl_->beginFrame();
  }
  void onClear(eng::Color color) override {
    {
      MesaAllocations mesa;
      gl_->clear(color);
    }
    soft_.clear(eng::Rgba8::from(color));
  }
  void onDraw(const eng::Texture* texture, std::span<const eng::Vertex> vertices, std::span<const int> indices) override {
    {
      MesaAllocations mesa;
      gl_->drawTriangles(texture, vertices, indices);
    }
    soft_.draw(texture, vertices, indices);
  }
  void onPresent() override {
    MesaAllocations mesa;
    gl_->present();
  }

 private:
  explicit ParityDevice(std::unique_ptr<eng::RenderDevice> gl) : gl_(std::move(gl)), soft_(gl_->canvasSize()) {
    soft_.clear({0, 0, 0, 255});
  }
  std::unique_ptr<eng::RenderDevice> gl_;
  eng::soft::SoftCanvas soft_;
};

}  // namespace testing_support
