/*
 * Registers a builder for each pooled effect under the path its pool loads, so the effects are
 * made in code when a pool instantiates them. All share one burst shape and differ in lifetime,
 * count, speed, size and colours. Registration has to come before the pools load their templates.
 */
#include "game/board/pool/effect_templates.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/effect/effect_looks.hpp"
#include "game/board/effect/par_effect.hpp"
#include "game/board/pool/eff_boom_pool.hpp"
#include "game/board/pool/pool_controller.hpp"

namespace game {

namespace {

// The start lifetime decides how long a played effect stays out of its pool: sparks that streak
// out of the point and fade, in the colours between a and b.
eng::ParticleSettings burst(float lifetime, int count, float speed, float size, eng::Color a, eng::Color b) {
  eng::ParticleSettings s = effect_looks::sparkBurst(count, speed, size, lifetime, a, b);
  // Particles live between 60 and 100 percent of the given lifetime, so a burst does not vanish
  // all at once. For 0.5 the range is 0.3 to 0.5 seconds, and PoolController waits for the longer
  // end.
  s.startLifetime = {lifetime * 0.6f, lifetime};
  return s;
}

template <class Effect>
void registerParticles(fw::AssetLoader& loader, const char* path, const char* name, eng::ParticleSettings settings) {
  // The builder runs later, so it captures by value. The name is kept as a bare pointer and must
  // be a string that lives on, such as the literals below.
  loader.registerTemplate(path, [name, settings](eng::Engine& e, eng::Transform* parent) {
    auto* obj = e.createObject(name, parent);
    // Kept inactive until the settings and components are in place, so nothing on it starts half
    // configured.
    obj->setActive(false);
    auto* ps = obj->addComponent<eng::ParticleSystem>();
    ps->setSettings(settings);
    ps->setSortingLayerName("Effect");
    // With void no extra component is added: those effects are pooled by their ParticleSystem,
    // whereas the burst pools need their own effect component.
    if constexpr (!std::is_same_v<Effect, void>) obj->addComponent<Effect>();
    obj->setActive(true);
    return obj;
  });
}

}  // namespace

void registerEffectTemplates(fw::AssetLoader& loader) {
  const eng::Color white{1, 1, 1, 1}, gold{1, 0.82f, 0.3f, 1}, blue{0.4f, 0.7f, 1, 1}, green{0.4f, 1, 0.5f, 1};
  registerParticles<EffBallBoom>(loader, EffBoomPool::kTemplate, "EffBoom", burst(0.6f, 24, 4, 0.25f, white, gold));
  registerParticles<EffBall2048Boom>(loader, EffBoom2048Pool::kTemplate, "Eff2048Boom",
                                     burst(0.8f, 40, 6, 0.3f, gold, white));
  registerParticles<void>(loader, PoolController::kMergeTemplate, "EffectMerge", burst(0.5f, 16, 3, 0.2f, white, blue));
  registerParticles<void>(loader, PoolController::kMinBallTemplate, "EffMinBallDes", burst(0.5f, 12, 2.5f, 0.18f, white, white));
  registerParticles<void>(loader, PoolController::k2048Boom1Template, "2048Boom1", burst(0.6f, 30, 5, 0.3f, gold, white));
  registerParticles<void>(loader, PoolController::k2048Boom2Template, "2048Boom2", burst(1.0f, 50, 7, 0.35f, gold, gold));
  registerParticles<void>(loader, PoolController::kFillingTemplate, "FX_Magic_Lights_01", burst(1.2f, 30, 2, 0.25f, blue, white));
  registerParticles<void>(loader, PoolController::kDollarFlowTemplate, "DollarFlow", burst(1.5f, 30, 3, 0.3f, green, gold));
  registerParticles<void>(loader, PoolController::kSparkleBlueTemplate, "SparkleBlue", burst(0.8f, 16, 2, 0.2f, blue, white));
}

}  // namespace game
