#pragma once

namespace game {

// Sorting layers of the panels: the game screen at the bottom, the flow and reward screens over
// it, the top layer over everything.
inline constexpr int kGameLayer = 0;
inline constexpr int kFlowLayer = 1;
inline constexpr int kHighLayer = 10;

}  // namespace game
