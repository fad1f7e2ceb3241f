#pragma once

namespace fw {
class AssetLoader;
}

namespace game {

// The board's geometry, in world units. The main camera shows 10.8 x 19.2 units at 9:16; the
// board fills its width, the top edge sits below the score area and the floor above the props.
struct BoardLayout {
  static constexpr float kInnerHalfWidth = 5.2f;  // drop bounds and the walls' inner faces
  static constexpr float kTopEdgeY = 5.4f;        // drop height and the end line
  static constexpr float kFloorY = -7.8f;         // top of the floor
  static constexpr float kWallTopY = 9.6f;        // walls reach the top of the view
  static constexpr float kWallThickness = 0.6f;
};

// "Assets/Asset/Prefabs/Game/GameBoard.prefab": walls and floor, the top edge (a trigger line),
// the ball container, and the component host carrying the board behaviour.
void registerBoardTemplate(fw::AssetLoader& loader);

}  // namespace game
