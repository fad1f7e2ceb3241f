/*
 * Draws a label as one quad, taking its picture from the text cache and skipping labels that would
 * show nothing.
 */
#include "engine/render/text_renderer.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace eng {

void TextRenderer::draw(DrawContext& ctx) {
  if (text_.empty() || pixelsPerUnit_ <= 0) return;
  Color c = color_;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  TexturePtr tex = ctx.system.texts().get(style_, text_);
  if (!tex) return;
  Vec2 s{tex->width() / pixelsPerUnit_, tex->height() / pixelsPerUnit_};
  // A picture 200 pixels wide at 100 pixels per unit with pivot 0.5 spans x from -1 to 1.
  Rect local{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  drawTexturedQuad(ctx, transform().localToWorld(), local, tex.get(), UvRect{}, c);
}

}  // namespace eng
