/*
 * Counts draws, triangles, clears and frames around the virtual hooks in which a device does its
 * own work.
 */
#include "engine/render/render_device.hpp"

#include "engine/core/log.hpp"

namespace eng {

void RenderDevice::beginFrame() {
  stats_.frameDrawCalls = 0;
  stats_.frameTriangles = 0;
  stats_.frameClears = 0;
  onBeginFrame();
}

void RenderDevice::clear(Color color) {
  ++stats_.frameClears;
  onClear(color);
}

void RenderDevice::drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  // Without a full triangle, neither the counts nor the device see the call.
  if (vertices.empty() || indices.size() < 3) return;
  int triangles = static_cast<int>(indices.size() / 3);
  ++stats_.frameDrawCalls;
  ++stats_.drawCalls;
  stats_.frameTriangles += triangles;
  stats_.triangles += triangles;
  onDraw(texture, vertices, indices);
}

void RenderDevice::present() {
  onPresent();
  ++stats_.frames;
  // Copied, not moved: the frame's own counts stay readable until the next beginFrame zeroes them.
  stats_.lastFrameDrawCalls = stats_.frameDrawCalls;
  stats_.lastFrameTriangles = stats_.frameTriangles;
}

bool RenderDevice::saveScreenshot(const std::string& pngPath) {
  Image frame = readPixels();
  if (frame.empty()) {
    Log::error("screenshot {}: the {} device keeps no pixels", pngPath, backendName());
    return false;
  }
  return savePng(frame, pngPath);
}

}  // namespace eng
