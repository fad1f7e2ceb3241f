/*
 * Turns a sprite, or a plain rectangle without one, into quads or a fan. The setters store a value
 * and mark the graphic dirty; when the mesh is populated, the type picks a single quad, a grid of
 * up to nine quads for sliced borders, or a partial shape for a fill. Local y grows upwards, while
 * texture rectangles are passed as left, top, right, bottom, so the vertical pairs are swapped
 * wherever the two meet.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {
namespace {

UvRect uvOf(const SpritePtr& s) { return s ? s->uv() : UvRect{}; }

// Texture coordinates of a point of the rectangle, from the sprite's area on its texture.
Vec2 uvAt(Rect r, UvRect uv, Vec2 p) {
  float fx = r.w != 0 ? (p.x - r.x) / r.w : 0, fy = r.h != 0 ? (p.y - r.y) / r.h : 0;
  // The rectangle's lower edge maps to uv.bottom and its upper edge to uv.top, whichever of the
  // two is larger.
  return {uv.left + (uv.right - uv.left) * fx, uv.bottom + (uv.top - uv.bottom) * fy};
}

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

void Image::setSprite(SpritePtr s) {
  sprite_ = std::move(s);
  setDirty();
}

void Image::setSprite(const SlicedSprite& s) {
  sprite_ = s.sprite;
  border_ = s.border;
  type_ = Type::Sliced;
  setDirty();
}

void Image::setType(Type t) {
  type_ = t;
  setDirty();
}

void Image::setBorder(Borders b) {
  border_ = b;
  setDirty();
}

void Image::setPixelsPerUnitMultiplier(float m) {
  // The sliced borders are divided by this value, so zero or less falls back to 1.
  ppuMultiplier_ = m > 0 ? m : 1;
  setDirty();
}

void Image::setFillMethod(FillMethod m) {
  fillMethod_ = m;
  setDirty();
}

void Image::setFillOrigin(FillOrigin o) {
  fillOrigin_ = o;
  setDirty();
}

void Image::setFillAmount(float a) {
  // Clamping comes before the comparison, so setting 1.5 on a full image changes nothing and does
  // not rebuild the mesh.
  a = std::clamp(a, 0.0f, 1.0f);
  if (a == fillAmount_) return;
  fillAmount_ = a;
  setDirty();
}

void Image::setFillClockwise(bool on) {
  clockwise_ = on;
  setDirty();
}

void Image::setNativeSize() {
  if (!sprite_) return;
  rectTransform().setSize({sprite_->rect().w, sprite_->rect().h});
}

void Image::populateMesh(UiMesh& out, const MeshContext&) {
  Rect r = rectTransform().rect();
  if (r.w <= 0 || r.h <= 0) return;
  switch (type_) {
    case Type::Simple:
      out.quad(sprite_ ? sprite_->texture() : nullptr, r, uvOf(sprite_));
      break;
    case Type::Sliced:
      sliced(out, r);
      break;
    case Type::Filled:
      filled(out, r);
      break;
  }
}

void Image::sliced(UiMesh& out, Rect r) const {
  const TexturePtr tex = sprite_ ? sprite_->texture() : nullptr;
  const UvRect uv = uvOf(sprite_);
  const float tw = tex ? static_cast<float>(std::max(1, tex->width())) : 1;
  const float th = tex ? static_cast<float>(std::max(1, tex->height())) : 1;
  float l = border_.left / ppuMultiplier_, rt = border_.right / ppuMultiplier_;
  float b = border_.bottom / ppuMultiplier_, t = border_.top / ppuMultiplier_;
  // A rectangle smaller than its borders shrinks them in proportion rather than overlapping them.
  if (l + rt > r.w && l + rt > 0) {
    float k = r.w / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.h && b + t > 0) {
    float k = r.h / (b + t);
    b *= k;
    t *= k;
  }
  // Only the drawn borders are scaled. With a multiplier of 2, a border of 20 sprite pixels is
  // drawn 10 units wide, while the texture coordinates below still cover all 20 pixels.
  const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
  const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
  const float us[4] = {uv.left, uv.left + border_.left / tw, uv.right - border_.right / tw, uv.right};
  const float vs[4] = {uv.bottom, uv.bottom - border_.bottom / th, uv.top + border_.top / th, uv.top};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // A missing border gives cells without width or height. With no borders at all, only the
      // middle cell is drawn.
      if (cell.w <= 0 || cell.h <= 0) continue;
      out.quad(tex, cell, {us[col], vs[row + 1], us[col + 1], vs[row]});
    }
}

void Image::filled(UiMesh& out, Rect r) const {
  const TexturePtr tex = sprite_ ? sprite_->texture() : nullptr;
  const UvRect uv = uvOf(sprite_);
  const float a = fillAmount_;
  if (a <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect part = r;
    if (fillMethod_ == FillMethod::Horizontal) {
      part.w = r.w * a;
      // The far edge stays in place: a quarter of a rectangle 200 wide becomes a part 50 wide,
      // starting 150 from the left.
      if (fillOrigin_ == 1) part.x = r.x + r.w - part.w;
    } else {
      part.h = r.h * a;
      if (fillOrigin_ == 1) part.y = r.y + r.h - part.h;
    }
    // Coordinates are taken against the whole rectangle, so a partial fill crops the sprite
    // instead of squeezing it.
    Vec2 lo = uvAt(r, uv, {part.x, part.y}), hi = uvAt(r, uv, {part.x + part.w, part.y + part.h});
    out.quad(tex, part, {lo.x, hi.y, hi.x, lo.y});
    return;
  }
  if (a >= 1) {
    out.quad(tex, r, uv);
    return;
  }
  // Radial: the part swept from the origin's direction, as a fan from the centre through the
  // points where the sweep's edges leave the rectangle and the corners between them. Angles are
  // measured as if the rectangle were square, so an eighth of a turn always ends at a corner.
  const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  auto toRect = [&](Vec2 unit) { return Vec2{c.x + unit.x * r.w / 2, c.y + unit.y * r.h / 2}; };
  auto edgePoint = [&](float deg) {
    // The direction is lengthened until its larger component is 1, which puts it on the edge of a
    // square, and is then scaled to the rectangle. At 45 degrees in a 200 by 100 rectangle this
    // gives the corner, 100 right of and 50 above the centre.
    float rad = deg * kPi / 180, dx = std::cos(rad), dy = std::sin(rad);
    float k = 1 / std::max(std::fabs(dx), std::fabs(dy));
    return toRect({dx * k, dy * k});
  };
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  const float sweep = a * 360;
  const float dir = clockwise_ ? -1.0f : 1.0f;
  // How far along the sweep a direction lies, in [0, 360).
  auto along = [&](float deg) {
    // The remainder keeps the sign of its input, so negative results gain a full turn. Clockwise
    // from the bottom (-90), the corner at 45 degrees gives -135 and so lies 225 along the sweep.
    float s = std::fmod((deg - start) * dir, 360.0f);
    return s < 0 ? s + 360 : s;
  };
  struct Corner {
    float at;
    Vec2 p;
  };
  std::vector<Corner> corners;
  for (float deg : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float s = along(deg);
    // Both limits are strict because the two ends of the sweep are added as points of their own.
    if (s > 0 && s < sweep) corners.push_back({s, edgePoint(deg)});
  }
  // The loop above visits corners by absolute angle, but the fan needs them in sweep order.
  // Clockwise from the bottom that order is 225, 135, 45, 315.
  std::sort(corners.begin(), corners.end(), [](const Corner& x, const Corner& y) { return x.at < y.at; });
  std::vector<UiVertex> poly;
  auto add = [&](Vec2 p) { poly.push_back({p, Color::white(), uvAt(r, uv, p)}); };
  // A quarter fill clockwise from the bottom gives four points: the centre, the middle of the
  // bottom edge, the lower left corner and the middle of the left edge.
  add(c);
  add(edgePoint(start));
  for (auto& k : corners) add(k.p);
  add(edgePoint(start + dir * sweep));
  out.fan(tex, poly);
}

}  // namespace eng::ui
