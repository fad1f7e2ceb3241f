/*
 * Fades a theme's sprites in or out as one sequence while its tween animations are paused. Collect
 * gathers the particle systems and tween animations when the component is enabled, and both
 * transitions work on those lists. The sprites are looked up afresh at each transition. Both
 * transitions share one sequence, so starting one ends the other.
 */
#include "game/board/bg/a_bg.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_animation.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void ABg::onEnable() { Collect(); }

void ABg::onDestroy() { fade_.kill(); }

void ABg::Collect() {
  _particleSystems.clear();
  // Inactive ones are included because ExitTheme deactivates the particle objects, and a later
  // collection must still find them.
  for (auto* ps : gameObject().getComponentsInChildren<eng::ParticleSystem>(true)) _particleSystems.emplace_back(ps);
  _tweenAnimations.clear();
  for (auto* a : gameObject().getComponentsInChildren<eng::TweenAnimation>(false)) _tweenAnimations.emplace_back(a);
}

void ABg::EnterTheme(std::function<void()> action) {
  for (auto& a : _tweenAnimations)
    if (auto* p = a.get()) p->pause();
  auto sprites = gameObject().getComponentsInChildren<eng::SpriteRenderer>(false);
  if (sprites.empty()) return;
  fade_.kill();
  fade_ = eng::tween::sequence();
  for (auto* r : sprites) {
    // Read before the sprite is made transparent, since this opacity is where the fade has to end.
    const float alpha = r->color().a;
    r->setColor({1, 1, 1, 0});
    fade_.join(eng::tween::fade(*r, alpha, _fadeDuration).setEase(eng::Ease::Linear));
  }
  // The callback holds a handle and resolves it after action has run, so a theme destroyed before
  // or by action is left alone while action itself is still called.
  eng::Handle<ABg> self(this);
  fade_.onComplete([self, action = std::move(action)] {
    if (action) action();
    ABg* bg = self.get();
    if (!bg) return;
    for (auto& h : bg->_particleSystems)
      if (auto* ps = h.get()) {
        // ExitTheme switched the object off, so it has to be active again before it plays.
        ps->gameObject().setActive(true);
        ps->play();
      }
    for (auto& a : bg->_tweenAnimations)
      if (auto* p = a.get()) p->play();
  });
  // Ties the sequence to the theme's object as well as to the kill in onDestroy.
  fade_.linkTo(gameObject());
}

void ABg::ExitTheme(std::function<void()> action) {
  for (auto& a : _tweenAnimations)
    if (auto* p = a.get()) p->pause();
  for (auto& h : _particleSystems)
    if (auto* ps = h.get()) ps->gameObject().setActive(false);
  auto sprites = gameObject().getComponentsInChildren<eng::SpriteRenderer>(false);
  fade_.kill();
  if (sprites.empty()) {
    // Nothing to fade: the theme is already out of sight.
    if (action) action();
    return;
  }
  fade_ = eng::tween::sequence();
  for (auto* r : sprites) fade_.join(eng::tween::fade(*r, 0.0f, _fadeDuration).setEase(eng::Ease::Linear));
  fade_.onComplete([action = std::move(action)] {
    if (action) action();
  });
  fade_.linkTo(gameObject());
}

}  // namespace game
