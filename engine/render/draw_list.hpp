#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/render/render_device.hpp"

namespace eng {

class Texture;

// Gathers triangles for a device and hands them over in as few calls as the drawing order
// allows: consecutive draws of one texture become one call.
class DrawList {
 public:
  explicit DrawList(RenderDevice& device) : device_(device) {}
  ~DrawList() { flush(); }
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Corners in order top-left, top-right, bottom-right, bottom-left (canvas pixels, y down).
  void quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Rgba8 color);
  void triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  void flush();

 private:
  void use(const Texture* texture);
  RenderDevice& device_;
  const Texture* texture_ = nullptr;
  // Keeps the batch's texture alive until it is handed over, even if its last owner lets go.
  std::shared_ptr<const Texture> keep_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
