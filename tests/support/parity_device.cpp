/*
 * Mirrors each clear, draw and resample onto an OpenGL device and a software canvas, so that both
 * hold the same frame.
 */
#include "tests/support/parity_device.hpp"

#include <cstdlib>

#include "engine/render/sdl_device.hpp"

namespace testing_support {

// The final 0 keeps a bus address that is already set.
std::unique_ptr<ParityDevice> ParityDevice::open() {
  // With an X display and no session bus, SDL's D-Bus start would launch a bus through X.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  eng::SdlDeviceConfig config;
  config.videoDriver = "x11";
  config.renderDriver = "opengl";
  config.hidden = true;
  auto gl = eng::createSdlDevice(config);
  if (!gl) return nullptr;
  return std::unique_ptr<ParityDevice>(new ParityDevice(std::move(gl)));
}

// The software canvas takes its size from the device, so gl_ must be initialised before soft_.
ParityDevice::ParityDevice(std::unique_ptr<eng::RenderDevice> gl) : gl_(std::move(gl)), soft_(gl_->canvasSize()) {
  soft_.clear({0, 0, 0, 255});
}

// OpenGL goes first: if it refuses, the software canvas stays untouched and the two still match.
bool ParityDevice::resampleCanvas(eng::PixelSize through) {
  if (!gl_->resampleCanvas(through)) return false;
  soft_.resample(through);
  return true;
}

void ParityDevice::onClear(eng::Color color) {
  gl_->clear(color);
  soft_.clear(eng::Rgba8::from(color));
}

void ParityDevice::onDraw(const eng::Texture* texture, std::span<const eng::Vertex> vertices, std::span<const int> indices) {
  gl_->drawTriangles(texture, vertices, indices);
  soft_.draw(texture, vertices, indices);
}

}  // namespace testing_support
