#pragma once
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace eng::ui {

// One corner of a UI triangle in the graphic's local space (UI units, y up).
struct UiVertex {
  Vec2 position;
  Color color = Color::white();
  Vec2 uv;
};

// Triangles of one texture (none: the vertex colours alone). A tinted draw is multiplied by the
// graphic's colour; an untinted one (a rich-text run with its own colour, an inline sprite)
// takes only the graphic's alpha.
struct UiDraw {
  TexturePtr texture;
  bool tinted = true;
  std::vector<UiVertex> vertices;
  std::vector<int> indices;
};

// What a graphic draws: its triangles, in drawing order.
class UiMesh {
 public:
  std::vector<UiDraw>& draws() { return draws_; }
  const std::vector<UiDraw>& draws() const { return draws_; }
  bool empty() const;
  void clear() { draws_.clear(); }
  std::size_t vertexCount() const;

  // Starts triangles of a texture, or goes on with the last ones when they share it.
  UiDraw& use(const TexturePtr& texture, bool tinted = true);
  // A rectangle (x, y: its lower-left corner) with texture coordinates from the top-left.
  void quad(const TexturePtr& texture, Rect r, UvRect uv, Color color = Color::white(), bool tinted = true);
  // A convex polygon as a fan from its first corner.
  void fan(const TexturePtr& texture, std::span<const UiVertex> polygon, bool tinted = true);

 private:
  std::vector<UiDraw> draws_;
};

// Keeps the parts of triangles inside an axis-aligned rectangle (canvas image pixels): each
// triangle is cut along the rectangle's edges, its colours and texture coordinates interpolated.
// Triangles wholly inside keep sharing their corners, so that a quad inside stays a quad (which
// devices draw as one upright picture).
void clipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Rect clip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace eng::ui
