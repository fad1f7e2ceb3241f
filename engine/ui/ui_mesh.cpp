/*
 * Gathers a graphic's triangles into batches of one texture and tint, and cuts ready triangles to
 * a rectangle. Both quad and fan append through use, which looks only at the last batch, so
 * drawing order is kept; indices count from the start of their own batch's vertices. clipTriangles
 * stands apart from the class: it works on the render device's vertices and appends to the
 * caller's arrays without clearing them.
 */
#include "engine/ui/ui_mesh.hpp"

#include <algorithm>

namespace eng::ui {

// Judged by indices, so a batch opened through use and never filled still counts as empty, as does
// a mesh with no batches.
bool UiMesh::empty() const {
  return std::all_of(draws_.begin(), draws_.end(), [](const UiDraw& d) { return d.indices.empty(); });
}

std::size_t UiMesh::vertexCount() const {
  std::size_t n = 0;
  for (auto& d : draws_) n += d.vertices.size();
  return n;
}

// Textures A, B, A give three batches: joining the third to the first would paint it beneath B.
// The reference points into draws_, so a later call that adds a batch can invalidate it.
UiDraw& UiMesh::use(const TexturePtr& texture, bool tinted) {
  if (draws_.empty() || draws_.back().texture != texture || draws_.back().tinted != tinted) {
    draws_.push_back({});
    draws_.back().texture = texture;
    draws_.back().tinted = tinted;
  }
  return draws_.back();
}

void UiMesh::quad(const TexturePtr& texture, Rect r, UvRect uv, Color color, bool tinted) {
  if (r.w == 0 || r.h == 0) return;
  UiDraw& d = use(texture, tinted);
  // Taken before the corners are added, since the batch may already hold some: after one quad, the
  // next gets indices 4, 5, 6, 4, 6, 7.
  int base = static_cast<int>(d.vertices.size());
  // Clockwise from the upper left. With y up, the upper edge is r.y + r.h and takes uv.top.
  d.vertices.push_back({{r.x, r.y + r.h}, color, {uv.left, uv.top}});
  d.vertices.push_back({{r.x + r.w, r.y + r.h}, color, {uv.right, uv.top}});
  d.vertices.push_back({{r.x + r.w, r.y}, color, {uv.right, uv.bottom}});
  d.vertices.push_back({{r.x, r.y}, color, {uv.left, uv.bottom}});
  for (int i : {0, 1, 2, 0, 2, 3}) d.indices.push_back(base + i);
}

void UiMesh::fan(const TexturePtr& texture, std::span<const UiVertex> polygon, bool tinted) {
  if (polygon.size() < 3) return;
  UiDraw& d = use(texture, tinted);
  int base = static_cast<int>(d.vertices.size());
  d.vertices.insert(d.vertices.end(), polygon.begin(), polygon.end());
  // n corners give n - 2 triangles: five give (0,1,2), (0,2,3), (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
    d.indices.push_back(base);
    d.indices.push_back(base + i);
    d.indices.push_back(base + i + 1);
  }
}

namespace {

Vertex mix(const Vertex& a, const Vertex& b, float t) {
  auto ch = [t](std::uint8_t x, std::uint8_t y) {
    // The bytes widen to int, so y - x may be negative. Adding 0.5 makes the truncating cast
    // round: 10 to 5 at t = 0.5 gives 7.5, stored as 8.
    return static_cast<std::uint8_t>(std::clamp(x + (y - x) * t + 0.5f, 0.0f, 255.0f));
  };
  return {a.position + (b.position - a.position) * t,
          {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a)},
          a.uv + (b.uv - a.uv) * t};
}

// One Sutherland-Hodgman step: keeps the side of an edge where `inside` holds.
template <class Inside, class Cross>
void clipEdge(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, Inside inside, Cross cross) {
  scratch.clear();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vertex& a = poly[i];
    const Vertex& b = poly[(i + 1) % poly.size()];
    bool ina = inside(a.position), inb = inside(b.position);
    if (ina) scratch.push_back(a);
    // The crossing is computed only when the ends lie on different sides, so the divisor in cross
    // is not zero.
    if (ina != inb) scratch.push_back(mix(a, b, cross(a.position, b.position)));
  }
  poly.swap(scratch);
}

}  // namespace

void clipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Rect clip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
  const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  std::vector<Vertex> poly, scratch;
  // Where each corner of a triangle wholly inside went, for the next triangle that shares it.
  std::vector<int> kept(vertices.size(), -1);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex* tri[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
    bool allIn = true, allOutSame = false;
    for (auto* v : tri) {
      Vec2 p = v->position;
      if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) allIn = false;
    }
    // Skips a triangle only when all three corners are beyond the same side. Corners beyond
    // different sides may still span the rectangle, so those triangles go on to be cut.
    for (int side = 0; side < 4 && !allOutSame; ++side) {
      bool out = true;
      for (auto* v : tri) {
        Vec2 p = v->position;
        bool o = side == 0 ? p.x < x0 : side == 1 ? p.x > x1 : side == 2 ? p.y < y0 : p.y > y1;
        out = out && o;
      }
      allOutSame = out;
    }
    if (allOutSame) continue;
    if (allIn) {
      for (std::size_t i = t; i < t + 3; ++i) {
        int& at = kept[static_cast<std::size_t>(indices[i])];
        if (at < 0) {
          at = static_cast<int>(outVertices.size());
          outVertices.push_back(vertices[static_cast<std::size_t>(indices[i])]);
        }
        outIndices.push_back(at);
      }
      continue;
    }
    // Cut triangles get corners of their own, not entered in kept, because their new points belong
    // to no input index.
    int base = static_cast<int>(outVertices.size());
    poly.assign({*tri[0], *tri[1], *tri[2]});
    // Each pass cuts what the last one left, so a triangle ends with at most seven corners. From x
    // = -10 to x = 30 with x0 = 0, the crossing is at t = 10 / 40 = 0.25.
    clipEdge(
        poly, scratch, [x0](Vec2 p) { return p.x >= x0; }, [x0](Vec2 a, Vec2 b) { return (x0 - a.x) / (b.x - a.x); });
    clipEdge(
        poly, scratch, [x1](Vec2 p) { return p.x <= x1; }, [x1](Vec2 a, Vec2 b) { return (x1 - a.x) / (b.x - a.x); });
    clipEdge(
        poly, scratch, [y0](Vec2 p) { return p.y >= y0; }, [y0](Vec2 a, Vec2 b) { return (y0 - a.y) / (b.y - a.y); });
    clipEdge(
        poly, scratch, [y1](Vec2 p) { return p.y <= y1; }, [y1](Vec2 a, Vec2 b) { return (y1 - a.y) / (b.y - a.y); });
    // A triangle passing diagonally by a corner of the rectangle gets through the test above and
    // vanishes here.
    if (poly.size() < 3) continue;
    outVertices.insert(outVertices.end(), poly.begin(), poly.end());
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
      outIndices.push_back(base);
      outIndices.push_back(base + i);
      outIndices.push_back(base + i + 1);
    }
  }
}

}  // namespace eng::ui
