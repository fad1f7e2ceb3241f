#pragma once

namespace fw {
class AssetLoader;
}
namespace eng {
class Engine;
}

namespace game {

// Registers every object template of the game with the asset loader.
void registerTemplates(fw::AssetLoader& loader);

// Registers the two scenes: 0 holds the first bootstrap, 1 the game scene.
struct BootOptions;
void registerScenes(eng::Engine& engine, const BootOptions& options);

}  // namespace game
