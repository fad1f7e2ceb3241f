/*
 * Builds sprites, filling in missing parts of the description, and turns their pixel rectangle
 * into texture coordinates.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>

namespace eng {

SpritePtr Sprite::create(SpriteDef def) {
  if (def.texture && (def.rect.w <= 0 || def.rect.h <= 0))
    def.rect = {0, 0, static_cast<float>(def.texture->width()), static_cast<float>(def.texture->height())};
  // `size` divides by this, so zero or a negative value must not get through.
  if (def.pixelsPerUnit <= 0) def.pixelsPerUnit = 100;
  return SpritePtr(new Sprite(std::move(def)));
}

SpritePtr Sprite::fromImage(Image image, std::string name, Vec2 pivot, float pixelsPerUnit) {
  SpriteDef def;
  def.texture = Texture::create(std::move(image), name);
  // Moved only after the texture has been given the name.
  def.name = std::move(name);
  def.pivot = pivot;
  def.pixelsPerUnit = pixelsPerUnit;
  return create(std::move(def));
}

UvRect Sprite::uv() const {
  float tw = def_.texture ? static_cast<float>(std::max(1, def_.texture->width())) : 1;
  float th = def_.texture ? static_cast<float>(std::max(1, def_.texture->height())) : 1;
  Rect r = def_.rect;
  // A rect with x 32 and w 32 in a texture 128 wide gives left 0.25 and right 0.5.
  return {r.x / tw, r.y / th, (r.x + r.w) / tw, (r.y + r.h) / th};
}

}  // namespace eng
