/*
 * Makes atlases painted by code loadable through the asset loader like other assets. Each
 * registered template builds an object whose AtlasAsset component points to the atlas, and
 * AtlasHolder reads it from there.
 */
#include "game/board/sprite/atlas_asset.hpp"

#include <map>
#include <memory>

#include "engine/core/engine.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/board/sprite/shop_pictures.hpp"

namespace game {

void registerAtlasTemplate(fw::AssetLoader& loader, const std::string& atlasName,
                           std::function<eng::SpriteAtlasPtr()> paint) {
  // Held by shared pointer so that copies of the builder use one cache; it lasts as long as the
  // registration.
  auto cached = std::make_shared<eng::SpriteAtlasPtr>();
  loader.registerTemplate(AtlasPaths::Of(atlasName),
                          [atlasName, paint = std::move(paint), cached](eng::Engine& e, eng::Transform* parent) {
                            // Painting waits for the first instantiation; later objects share the
                            // same atlas.
                            if (!*cached) *cached = paint();
                            auto* obj = e.createObject(atlasName, parent);
                            obj->addComponent<AtlasAsset>()->atlas = *cached;
                            return obj;
                          });
}

void registerAtlasTemplates(fw::AssetLoader& loader) {
  // Shared by every loader of the process (tests boot many): the paint is pure.
  static const auto shop = std::make_shared<eng::SpriteAtlasPtr>();
  // These slots outlive a single loader, while the cache above belongs to one registration. A
  // second loader therefore reuses the painted shop and block atlases.
  static const auto block = std::make_shared<eng::SpriteAtlasPtr>();
  // Wraps a painter so that it runs only while its slot is empty.
  auto once = [](std::shared_ptr<eng::SpriteAtlasPtr> slot, eng::SpriteAtlasPtr (*make)()) {
    return [slot, make] {
      if (!*slot) *slot = make();
      return *slot;
    };
  };
  registerAtlasTemplate(loader, BallFaces::kAtlasName, [] { return BallFaces::Atlas(); });
  registerAtlasTemplate(loader, ShopPictures::kShopAtlasName, once(shop, &ShopPictures::PaintShopAtlas));
  registerAtlasTemplate(loader, ShopPictures::kBlockAtlasName, once(block, &ShopPictures::PaintBlockAtlas));
}

}  // namespace game
