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
};

// A window drawn through SDL2. The canvas is a render target of the canvas size; present shows it
// scaled into the window with letterbox bars. Vsync is off: the frame loop paces itself.
// Null (with a log line) when no window can be made.
std::unique_ptr<RenderDevice> createSdlDevice(const SdlDeviceConfig& config = {});

}  // namespace eng
