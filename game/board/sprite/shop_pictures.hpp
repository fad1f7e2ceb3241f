#pragma once
#include "engine/render/sprite_atlas.hpp"

namespace game {

// The shop pictures ("title0" to "title5", one per gift-card kind of the diamond shop) and the
// block pictures, painted by code.
struct ShopPictures {
  static constexpr const char* kShopAtlasName = "AtlasShop";
  static constexpr const char* kBlockAtlasName = "AtlasBlock";
  static constexpr int kTitleCount = 6;

  static eng::SpriteAtlasPtr PaintShopAtlas();
  static eng::SpriteAtlasPtr PaintBlockAtlas();
};

}  // namespace game
