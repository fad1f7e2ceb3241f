#pragma once
#include "engine/render/sprite.hpp"

// The background's pictures, drawn by code. White or lightly coloured; renderers tint them.
namespace game::bg_art {

// The night-blue sky, darker at the top.
const eng::SpritePtr& Sky();
// A soft round glow, brightest in the middle.
const eng::SpritePtr& Glow();
// A band of soft clouds whose two ends meet, for a seamless scroll.
const eng::SpritePtr& CloudBand();
// A glowing paper lantern.
const eng::SpritePtr& Lantern();
// A see-through bubble with a rim and a shine.
const eng::SpritePtr& Bubble();
// A shooting star's tail, bright at its right end.
const eng::SpritePtr& Streak();

}  // namespace game::bg_art
