#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace eng {

class SpriteAtlas;
using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

// A named set of sprites that share one texture, looked up by sprite name.
class SpriteAtlas {
 public:
  const std::string& name() const { return name_; }
  // Null when the atlas holds no sprite of that name.
  SpritePtr getSprite(std::string_view spriteName) const;
  std::size_t spriteCount() const { return sprites_.size(); }
  std::vector<std::string> spriteNames() const;
  const TexturePtr& texture() const { return texture_; }

 private:
  friend class SpriteAtlasBuilder;
  std::string name_;
  TexturePtr texture_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

// Packs painted pictures into one texture at run time (shelves by height, with transparent padding
// so that filtering does not bleed between neighbours).
class SpriteAtlasBuilder {
 public:
  explicit SpriteAtlasBuilder(std::string atlasName, int maxWidth = 2048, int padding = 2)
      : name_(std::move(atlasName)), maxWidth_(maxWidth), padding_(padding) {}
  // A later picture of the same name replaces the earlier one.
  SpriteAtlasBuilder& add(std::string spriteName, Image image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  SpriteAtlasPtr build() const;

 private:
  struct Entry {
    std::string name;
    Image image;
    Vec2 pivot;
    float ppu;
  };
  std::string name_;
  int maxWidth_;
  int padding_;
  std::vector<Entry> entries_;
};

}  // namespace eng
