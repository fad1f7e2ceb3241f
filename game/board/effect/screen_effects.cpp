/*
 * Assembles the celebration effects from the particle recipes. The fireworks and the dollar blast
 * get a root whose component fires its direct children in random order, while the level-up effects
 * return a parent system for the caller to play, with sparks beneath it. Under the component
 * roots, hierarchy decides timing: a direct child is a draw of its own, and anything deeper goes
 * with its parent.
 */
#include "game/board/effect/screen_effects.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "game/board/effect/eff_fireworks.hpp"
#include "game/board/effect/effect_looks.hpp"
#include "game/board/effect/spark_art.hpp"

namespace game::screen_effects {

using namespace effect_looks;

namespace {

eng::Color rgb(int r, int g, int b) { return eng::Color::rgba8(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)); }

}  // namespace

eng::GameObject* buildFireworks(eng::Transform* parent, int layer) {
  auto* root = eng::Engine::get().createObject("Firework", parent);
  root->setLayer(layer);
  struct Shell {
    eng::Color a, b;
  };
  // One child is made for each pair, so the number of pairs also sets the column width when the
  // bursts are placed: 1080 / 6 = 180.
  const Shell shells[] = {{rgb(255, 80, 90), rgb(255, 210, 90)},  {rgb(90, 220, 255), rgb(235, 250, 255)},
                          {rgb(255, 110, 200), rgb(190, 120, 255)}, {rgb(120, 255, 140), rgb(250, 255, 120)},
                          {rgb(255, 200, 70), rgb(255, 255, 230)},  {rgb(170, 130, 255), rgb(255, 150, 230)}};
  int i = 0;
  for (const Shell& s : shells) {
    const std::string name = "Shell" + std::to_string(i++);
    auto* shell = addSystem(&root->transform(), name.c_str(), sparkBurst(70, 900, 34, 1.3f, s.a, s.b), layer);
    // Glitter that lingers after the sparks: played with its shell.
    eng::ParticleSettings glitter = sparkBurst(26, 420, 40, 1.7f, s.b, eng::Color::white());
    glitter.sprite = spark_art::Star();
    // No stretch, so the star picture keeps its shape at speed.
    glitter.stretchWithSpeed = 0;
    // Gentler than the recipe's own pull, which would be 210 at speed 420, so the glitter hangs
    // longer.
    glitter.gravity = {0, -160};
    // Placed under the shell and not the root: the effect lists direct children only, so it makes
    // six draws, not twelve.
    addSystem(&shell->transform(), "Glitter", glitter, layer);
  }
  // Added while inactive, so that it wakes with its values: it waits for the "2048" burst.
  root->setActive(false);
  // The shells must exist before the root is activated again, because the component lists its
  // children once, when it wakes.
  auto* fx = root->addComponent<EffFireworks>();
  fx->IsAutoPlay = false;
  fx->IsAutoRanPos = true;
  root->setActive(true);
  return root;
}

eng::ParticleSystem* buildLevelUpStars(eng::Transform* parent, int layer) {
  auto* stars = addSystem(parent, "Stars", risingStars(34, 760, 520, 56, rgb(255, 220, 90), eng::Color::white()), layer);
  // A child of the stars, so one play call on the returned system can start both.
  addSystem(&stars->transform(), "Sparks", sparkBurst(30, 700, 26, 0.9f, rgb(255, 150, 220), rgb(255, 235, 150)), layer);
  return stars;
}

eng::ParticleSystem* buildLevelUpHalo(eng::Transform* parent, int layer) {
  auto* ring = addSystem(parent, "Halo", halo(150, 0.55f, rgb(255, 230, 120)), layer);
  addSystem(&ring->transform(), "Sparks", sparkBurst(22, 520, 24, 0.7f, rgb(120, 255, 190), eng::Color::white()), layer);
  return ring;
}

eng::GameObject* buildDollarFire(eng::Transform* parent, int layer) {
  auto* root = eng::Engine::get().createObject("DollarBlast", parent);
  root->setLayer(layer);
  addSystem(&root->transform(), "Coins", coinShower(18, 1300, 86), layer);
  eng::ParticleSettings glitter = risingStars(36, 520, 620, 48, rgb(110, 255, 140), eng::Color::white());
  // Opens the recipe's 50 degree upward spread to a full circle; its gravity still draws the
  // glitter up.
  glitter.arcDegrees = 360;
  addSystem(&root->transform(), "Glitter", glitter, layer);
  addSystem(&root->transform(), "Sparks", sparkBurst(40, 1000, 30, 0.9f, rgb(255, 215, 80), rgb(255, 255, 220)), layer);
  root->setActive(false);
  auto* fx = root->addComponent<EffDollarFire>();
  // Must be off before the activation below, as the flag defaults to true and enabling would fire
  // the blast at once. EffDollarFire::Play also activates the object, and with the flag on that
  // could start a second play.
  fx->IsAutoPlay = false;
  root->setActive(true);
  return root;
}

}  // namespace game::screen_effects
