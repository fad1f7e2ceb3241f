#pragma once
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

// Draws a sprite at its object's transform, tinted by `color`; or, as a solid fill, a rectangle of
// its draw size in `color` with no texture at all (walls, bars: a rasteriser fills a plain
// rectangle several times faster than it samples a tinted texture).
class SpriteRenderer final : public Renderer {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool f) { flipY_ = f; }
  // World size at scale 1; zero (the default) uses the sprite's own size.
  Vec2 drawSize() const { return drawSize_; }
  void setDrawSize(Vec2 s) { drawSize_ = s; }
  // The world size drawn at scale 1: the draw size, or the sprite's size.
  Vec2 size() const;
  // Draws the draw size as a solid rectangle of the colour, centred on the object, whatever the
  // sprite.
  bool solidFill() const { return solidFill_; }
  void setSolidFill(bool on) { solidFill_ = on; }

 protected:
  void draw(DrawContext& ctx) override;

 private:
  SpritePtr sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  bool solidFill_ = false;
  Vec2 drawSize_{};
};

// Emits a textured quad for a rectangle of `local` space (x, y: its bottom-left corner).
void drawTexturedQuad(DrawContext& ctx, const Affine2& localToWorld, Rect localRect, const Texture* texture,
                      UvRect uv, Color color);

}  // namespace eng
