#pragma once
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace fw {
class AssetLoader;
}

namespace game {

// The loaded form of a sprite-atlas asset: the object an atlas template builds carries the atlas
// on this component. Atlases are painted by code, so their templates are builder functions.
class AtlasAsset final : public eng::Component {
 public:
  eng::SpriteAtlasPtr atlas;
};

struct AtlasPaths {
  // Sprite-atlas assets by name.
  static std::string Of(const std::string& atlasName) {
    return "Assets/Asset/Textures/Atlas/" + atlasName + ".spriteatlas";
  }
};

// Registers an atlas asset whose pictures `paint` makes; painting runs once per process, since
// the pictures never change.
void registerAtlasTemplate(fw::AssetLoader& loader, const std::string& atlasName,
                           std::function<eng::SpriteAtlasPtr()> paint);

// The game's three atlases: "AtlasBall", "AtlasShop" and "AtlasBlock".
void registerAtlasTemplates(fw::AssetLoader& loader);

}  // namespace game
