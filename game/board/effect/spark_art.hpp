#pragma once
#include "engine/render/sprite.hpp"

namespace game::spark_art {

// Particle pictures drawn by code, white so that the particles' colours tint them.
// A bright core in a soft halo: sparks and glitter.
const eng::SpritePtr& Glow();
// A four-pointed twinkle.
const eng::SpritePtr& Star();
// A gold coin with its rim and a shine (drawn in its own colours).
const eng::SpritePtr& Coin();
// A soft ring: the level badge's halo.
const eng::SpritePtr& Ring();

}  // namespace game::spark_art
