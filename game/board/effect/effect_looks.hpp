#pragma once
#include "engine/core/math.hpp"
#include "engine/render/particle_system.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game::effect_looks {

// The looks of the game's particle effects. Values are in the units of the object they sit on
// (world units on the board, UI units under a screen): the systems scale them by the object's scale.

// Sparks flung out of a point that streak, fall a little and fade: `count` of them at `speed`.
eng::ParticleSettings sparkBurst(int count, float speed, float size, float lifetime, eng::Color a, eng::Color b);
// Twinkles that drift up from a wide band and fade.
eng::ParticleSettings risingStars(int count, float width, float speed, float size, eng::Color a, eng::Color b);
// A ring that grows out of a point and fades.
eng::ParticleSettings halo(float size, float lifetime, eng::Color c);
// Gold coins thrown up that tumble down.
eng::ParticleSettings coinShower(int count, float speed, float size);

// An object under `parent` on `layer` with a particle system of these settings on the
// "Effect" sorting layer, not playing on awake.
eng::ParticleSystem* addSystem(eng::Transform* parent, const char* name, eng::ParticleSettings settings, int layer,
                               eng::Vec3 localPosition = {});

}  // namespace game::effect_looks
