/*
 * Holds recipes for one-shot particle looks and the helper that turns a recipe into a live object.
 * Each recipe returns a plain settings value, so a caller can adjust its copy before handing it to
 * addSystem. Spreads and gravity are mostly fractions of the arguments, which keeps a look's
 * proportions when it is made larger or faster.
 */
#include "game/board/effect/effect_looks.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/board/effect/spark_art.hpp"

namespace game::effect_looks {

eng::ParticleSettings sparkBurst(int count, float speed, float size, float lifetime, eng::Color a, eng::Color b) {
  eng::ParticleSettings s;
  s.duration = 0.05f;
  s.playOnAwake = false;
  s.burstCount = count;
  // The argument is the top of the range: speed 900 gives 315 to 900, and the spread keeps the
  // sparks from forming one even ring.
  s.startSpeed = {speed * 0.35f, speed};
  s.startSize = {size * 0.5f, size};
  s.startLifetime = {lifetime * 0.55f, lifetime};
  s.startColor = {a, b};
  s.drag = 2.2f;
  // Tied to the speed so that fast and slow bursts bend alike: speed 900 pulls down at 450.
  s.gravity = {0, -speed * 0.5f};
  s.scaleGravity = true;
  s.stretchWithSpeed = 0.07f;
  s.endSizeMultiplier = 0.35f;
  s.endColor = {1, 1, 1, 0};
  s.space = eng::SimulationSpace::World;
  s.sprite = spark_art::Glow();
  return s;
}

eng::ParticleSettings risingStars(int count, float width, float speed, float size, eng::Color a, eng::Color b) {
  eng::ParticleSettings s;
  s.duration = 0.05f;
  s.playOnAwake = false;
  s.burstCount = count;
  // The width is the full band, the radius half of it: 760 becomes 380 to each side.
  s.shapeRadius = width / 2;
  s.directionDegrees = 90;
  s.arcDegrees = 50;
  s.startSpeed = {speed * 0.4f, speed};
  s.startSize = {size * 0.5f, size};
  s.startLifetime = {0.8f, 1.5f};
  s.startColor = {a, b};
  s.drag = 1.2f;
  s.gravity = {0, speed * 0.3f};
  s.scaleGravity = true;
  s.endSizeMultiplier = 0.2f;
  s.endColor = {1, 1, 1, 0};
  s.space = eng::SimulationSpace::World;
  s.sprite = spark_art::Star();
  return s;
}

eng::ParticleSettings halo(float size, float lifetime, eng::Color c) {
  eng::ParticleSettings s;
  s.duration = 0.05f;
  s.playOnAwake = false;
  s.burstCount = 1;
  // One particle that stays put, so all the motion comes from its growth: a size of 150 ends at
  // 480.
  s.startSpeed = {0};
  s.startSize = {size};
  s.startLifetime = {lifetime};
  s.startColor = {c};
  s.endSizeMultiplier = 3.2f;
  s.endColor = {1, 1, 1, 0};
  s.space = eng::SimulationSpace::World;
  s.sprite = spark_art::Ring();
  return s;
}

eng::ParticleSettings coinShower(int count, float speed, float size) {
  eng::ParticleSettings s;
  s.duration = 0.05f;
  s.playOnAwake = false;
  s.burstCount = count;
  s.directionDegrees = 90;
  s.arcDegrees = 150;
  s.startSpeed = {speed * 0.5f, speed};
  s.startSize = {size * 0.7f, size};
  s.startLifetime = {1.1f, 1.6f};
  s.drag = 0.6f;
  // Strong enough to turn the coins back within their life: speed 1300 gives a pull of 2340, so
  // the fastest coin stops rising after roughly half a second.
  s.gravity = {0, -speed * 1.8f};
  s.scaleGravity = true;
  s.endColor = {1, 1, 1, 0};
  s.space = eng::SimulationSpace::World;
  s.sprite = spark_art::Coin();
  return s;
}

eng::ParticleSystem* addSystem(eng::Transform* parent, const char* name, eng::ParticleSettings settings, int layer,
                               eng::Vec3 localPosition) {
  auto* obj = eng::Engine::get().createObject(name, parent);
  obj->setLayer(layer);
  obj->transform().setLocalPosition(localPosition);
  auto* ps = obj->addComponent<eng::ParticleSystem>();
  // Overrides whatever the caller's settings say, so that a system built into a template stays
  // still until something plays it.
  settings.playOnAwake = false;
  ps->setSettings(std::move(settings));
  ps->setSortingLayerName("Effect");
  return ps;
}

}  // namespace game::effect_looks
