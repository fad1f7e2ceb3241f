#pragma once

namespace fw {
class AssetLoader;
}

namespace game {

// The diamond shop with its kind cells and content pages, and the pages' backgrounds.
void registerDiamondShopTemplates(fw::AssetLoader& loader);

}  // namespace game
