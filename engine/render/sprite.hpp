#pragma once
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace eng {

// Describes a sprite; only `texture` is required (the whole texture becomes the sprite).
struct SpriteDef {
  std::string name;
  TexturePtr texture;
  Rect rect{};                // texture pixels from the top-left; empty: the whole texture
  Vec2 pivot{0.5f, 0.5f};     // 0..1 of the rect, from its bottom-left corner
  float pixelsPerUnit = 100;  // texture pixels per world unit
};

// Texture coordinates of a rectangle, 0..1 from the texture's top-left corner.
struct UvRect {
  float left = 0, top = 0, right = 1, bottom = 1;
  constexpr bool operator==(const UvRect&) const = default;
};

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// A region of a texture drawn as a rectangle in the world, placed by its pivot.
class Sprite {
 public:
  static SpritePtr create(SpriteDef def);
  // A sprite over a new texture made from `image`.
  static SpritePtr fromImage(Image image, std::string name = {}, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  const std::string& name() const { return def_.name; }
  const TexturePtr& texture() const { return def_.texture; }
  Rect rect() const { return def_.rect; }
  Vec2 pivot() const { return def_.pivot; }
  float pixelsPerUnit() const { return def_.pixelsPerUnit; }
  // World size at scale 1.
  Vec2 size() const { return {def_.rect.w / def_.pixelsPerUnit, def_.rect.h / def_.pixelsPerUnit}; }
  UvRect uv() const;

 private:
  explicit Sprite(SpriteDef def) : def_(std::move(def)) {}
  SpriteDef def_;
};

}  // namespace eng
