#pragma once
#include <memory>
#include <string>

#include "engine/render/render_device.hpp"

namespace eng {

struct SdlDeviceConfig {
  std::string title = "tapmerge";
  PixelSize window{540, 960};
  PixelSize canvas{1080, 1920};
  bool resizable = true;
  bool hidden = false;
  // The software renderer gives the same pixels on every machine: use it for reference pictures.
  bool softwareRenderer = false;
  // An SDL video driver ("x11", "dummy"); empty: SDL's choice (the environment's, when set). A
  // driver named here wins over the environment.
  std::string videoDriver;
  // An SDL render driver ("opengl", "opengles2", "software"); empty: SDL's choice (the
  // environment's, when set), falling back to the software one. A driver named here (or the
  // software renderer asked for above) wins over the environment, and no other is taken instead.
  std::string renderDriver;
  // Present waits for the display's refresh where the display offers that. Off, present returns
  // at once (tests, benchmarks); the frame loop keeps to its rate either way.
  bool vsync = false;
  // An OpenGL renderer that rasterises on the processor (Mesa's llvmpipe, where no graphics card
  // is there) spends a few cores filling the canvas, several times what the engine's canvas needs
  // for the same picture: there the engine's canvas draws the frames and OpenGL only shows them.
  // True has OpenGL draw them all the same (to compare the two, or measure OpenGL's own cost).
  bool drawOnProcessorGl = false;
};

// A window drawn through SDL2. The canvas is a render target of the canvas size; present shows it
// scaled into the window with letterbox bars. Whichever renderer SDL gives, the canvas holds the
// picture the engine's software canvas draws: premultiplied colour, "source over" blending.
// Null (with a log line) when no window can be made.
std::unique_ptr<RenderDevice> createSdlDevice(const SdlDeviceConfig& config = {});

}  // namespace eng
