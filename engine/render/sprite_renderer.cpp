/*
 * Turns a renderer's settings into one quad for the draw list: a local rectangle, texture
 * coordinates and a colour, with the corners carried through world space to the canvas.
 */
#include "engine/render/sprite_renderer.hpp"

#include <utility>

#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"

namespace eng {

Vec2 SpriteRenderer::size() const {
  // One non-zero side is enough to override the sprite's size; the other is then used even if
  // zero.
  if (drawSize_.x != 0 || drawSize_.y != 0) return drawSize_;
  return sprite_ ? sprite_->size() : Vec2{};
}

void drawTexturedQuad(DrawContext& ctx, const Affine2& localToWorld, Rect r, const Texture* texture, UvRect uv,
                      Color color) {
  Affine2 m = ctx.worldToCanvas * localToWorld;
  // Corners run from upper left through upper right and lower right to lower left. The texture
  // coordinates below must keep the same order.
  Vec2 corners[4] = {m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x + r.w, r.y}),
                     m.apply({r.x, r.y})};
  Vec2 uvs[4] = {{uv.left, uv.top}, {uv.right, uv.top}, {uv.right, uv.bottom}, {uv.left, uv.bottom}};
  ctx.out.quad(texture, corners, uvs, Rgba8::from(color));
}

void SpriteRenderer::draw(DrawContext& ctx) {
  if (solidFill_) {
    Color c = color_;
    c.a *= ctx.alpha;
    if (c.a <= 0 || (drawSize_.x == 0 && drawSize_.y == 0)) return;
    // A solid fill is centred on the origin and takes no account of pivot or flips.
    const Rect local{-drawSize_.x / 2, -drawSize_.y / 2, drawSize_.x, drawSize_.y};
    drawTexturedQuad(ctx, transform().localToWorld(), local, nullptr, UvRect{}, c);
    return;
  }
  if (!sprite_ || !sprite_->texture()) return;
  Color c = color_;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  Vec2 s = size();
  Vec2 pivot = sprite_->pivot();
  // Puts the pivot at the local origin: pivot (0.5, 0) and size 2 by 4 give a rectangle from (-1,
  // 0) to (1, 4).
  Rect local{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  UvRect uv = sprite_->uv();
  // Swapping coordinates mirrors the picture inside an unchanged rectangle, so the pivot does not
  // move.
  if (flipX_) std::swap(uv.left, uv.right);
  if (flipY_) std::swap(uv.top, uv.bottom);
  drawTexturedQuad(ctx, transform().localToWorld(), local, sprite_->texture().get(), uv, c);
}

}  // namespace eng
