#pragma once

namespace fw {
class AssetLoader;
}
namespace eng {
class Engine;
}

namespace game {

// Every object template of the board: the board, the ball, the pooled effects and the atlases.
void registerBoardTemplates(fw::AssetLoader& loader);

// The board's drawing and physics setup on an engine: its sorting layers.
void setupBoardLayers(eng::Engine& engine);

}  // namespace game
