/*
 * Builds a mesh of colour bands, one quad per pair of neighbouring colours, textured from a single
 * sprite. populateMesh works out the first band's corners LB_ and RT_ from the rect and pivot, and
 * GetUV measures points against them, so GetUV is meaningful only after a mesh has been built.
 */
#include "game/shell/ui/custom_img_gradient.hpp"

#include <algorithm>

#include "engine/ui/rect_transform.hpp"

namespace game {

void CustomImgGradient::SetNativeSize() {
  if (!Sprite) return;
  rectTransform().setSize({Sprite->rect().w, Sprite->rect().h});
  setDirty();
}

eng::Vec2 CustomImgGradient::GetUV(eng::Vec2 point) const {
  const eng::Vec2 span{RT_.x - LB_.x, RT_.y - LB_.y};
  // A span of zero, as before the first mesh, gives coordinate 0 instead of a division by zero.
  return {span.x != 0 ? (point.x - LB_.x) / span.x : 0, span.y != 0 ? (point.y - LB_.y) / span.y : 0};
}

void CustomImgGradient::populateMesh(eng::ui::UiMesh& out, const eng::ui::MeshContext&) {
  // The material is created once, while its texture and colour are refreshed on each rebuild so
  // that later changes to either reach it.
  if (!material_) material_ = Material{kMaterialName, kShaderName, nullptr, color()};
  material_->ShapTex = Sprite ? Sprite->texture() : nullptr;
  material_->Color = color();

  const eng::Rect r = rectTransform().rect();
  _rectSize = {r.w, r.h};
  _pivot = rectTransform().pivot();
  out.clear();
  const std::size_t n = m_Colors.size();
  // A band needs two colours, and n - 1 divides below. The mesh is already cleared here, so
  // nothing old stays visible.
  if (n < 2 || r.w <= 0 || r.h <= 0) return;

  const float w = r.w, h = r.h, px = _pivot.x, py = _pivot.y;
  const bool vertical = TapeDirection == static_cast<int>(E_DrawDirection::Vertical);
  // Length of one band along the drawing direction: three colours over a height of 300 give two
  // bands of 150.
  const float s = (vertical ? h : w) / static_cast<float>(n - 1);
  if (vertical) {
    RT_ = {w * (1 - px), h * (1 - py)};
    // The first band is the top one. With height 300, pivot 0.5 and three colours it runs from y
    // 150 down to 0.
    LB_ = {-w * px, RT_.y - s};
  } else {
    LB_ = {-w * px, -h * py};
    RT_ = {s - w * px, h * (1 - py)};
  }

  // Texture coordinates of the sprite's own area, held to the texture's edges outside the first
  // band (an atlas neighbour must never show through).
  const eng::UvRect area = Sprite ? Sprite->uv() : eng::UvRect{};
  // In that example the second band reaches v = -1 at its lower edge; the clamp holds it at 0, the
  // bottom row of the sprite's area.
  auto vertex = [&](eng::Vec2 p, eng::Color c) {
    const eng::Vec2 uv = GetUV(p);
    const float u = std::clamp(uv.x, 0.0f, 1.0f), v = std::clamp(uv.y, 0.0f, 1.0f);
    return eng::ui::UiVertex{p, c, {area.left + (area.right - area.left) * u, area.bottom + (area.top - area.bottom) * v}};
  };
  auto& draw = out.use(material_->ShapTex);
  for (std::size_t i = 1; i < n; ++i) {
    const float k = static_cast<float>(i);
    const eng::Color from = m_Colors[i - 1], to = m_Colors[i];
    // Indices count from the vertices already in the draw, so each band's quad refers to its own
    // four.
    const int base = static_cast<int>(draw.vertices.size());
    if (vertical) {
      const float top = RT_.y - (k - 1) * s, bottom = RT_.y - k * s;
      draw.vertices.push_back(vertex({LB_.x, top}, from));
      draw.vertices.push_back(vertex({RT_.x, top}, from));
      draw.vertices.push_back(vertex({RT_.x, bottom}, to));
      draw.vertices.push_back(vertex({LB_.x, bottom}, to));
    } else {
      const float left = LB_.x + (k - 1) * s, right = LB_.x + k * s;
      draw.vertices.push_back(vertex({left, RT_.y}, from));
      draw.vertices.push_back(vertex({right, RT_.y}, to));
      draw.vertices.push_back(vertex({right, LB_.y}, to));
      draw.vertices.push_back(vertex({left, LB_.y}, from));
    }
    for (int idx : {0, 1, 2, 0, 2, 3}) draw.indices.push_back(base + idx);
  }
}

}  // namespace game
