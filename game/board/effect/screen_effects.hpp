#pragma once

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

// The celebrations of the screens, built into their templates (UI units, on the UI layer).
namespace screen_effects {

// Six coloured bursts over the board, fired one by one at random columns.
eng::GameObject* buildFireworks(eng::Transform* parent, int layer);
// The level-up: stars rising over the HUD's top, and a halo with sparks at the level badge.
eng::ParticleSystem* buildLevelUpStars(eng::Transform* parent, int layer);
eng::ParticleSystem* buildLevelUpHalo(eng::Transform* parent, int layer);
// Coins, green glitter and gold sparks when cash arrives.
eng::GameObject* buildDollarFire(eng::Transform* parent, int layer);

}  // namespace screen_effects
}  // namespace game
