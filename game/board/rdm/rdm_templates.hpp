#pragma once

namespace eng {
class Transform;
}
namespace fw {
class AssetLoader;
}

namespace game {

// The reward bar over the game screen's page, built into the game screen's template.
void buildRdmBar(eng::Transform* page);
// The fly-gift and trophy gift screens.
void registerGiftTemplates(fw::AssetLoader& loader);

}  // namespace game
