#pragma once

namespace fw {
class AssetLoader;
}

namespace game {

// "Assets/Asset/Prefabs/Game/Ball.prefab": a dynamic circle body (radius 0.5 at scale 1) with its
// face, outline ring, absorb marker and a hidden second icon.
void registerBallTemplate(fw::AssetLoader& loader);

}  // namespace game
