#pragma once

namespace fw {
class AssetLoader;
}

namespace game {

// The fly-gift and trophy gift screens.
void registerGiftTemplates(fw::AssetLoader& loader);

}  // namespace game
