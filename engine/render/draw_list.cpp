/*
 * Batches triangles by texture, handing the pending ones to the device when the texture changes or
 * on flush.
 */
#include "engine/render/draw_list.hpp"

#include "engine/render/texture.hpp"

namespace eng {

void DrawList::use(const Texture* texture) {
  if (texture == texture_) return;
  flush();
  // Must follow flush(), which draws with the old texture and then resets both fields.
  texture_ = texture;
  keep_ = texture ? texture->shared_from_this() : nullptr;
}

void DrawList::quad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Rgba8 color) {
  use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uvs[i]});
  // Two triangles share the corner 0-2 diagonal; a second quad starts at base 4 and adds 4 5 6, 4
  // 6 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawList::triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  use(texture);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
}

void DrawList::flush() {
  if (!vertices_.empty()) device_.drawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
  keep_.reset();
}

}  // namespace eng
