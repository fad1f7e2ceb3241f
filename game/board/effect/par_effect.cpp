/*
 * Wraps the particle system on the effect's own object. Waking finds that system and subscribes to
 * its stop, which is then passed on to the callback last given to Play. Without a system, playing
 * and stopping do nothing and the callback isn't called from here.
 */
#include "game/board/effect/par_effect.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

void ABaseParEffect::awake() { onCreated(); }

void ABaseParEffect::onCreated() {
  _basePartical = gameObject().getComponent<eng::ParticleSystem>();
  if (!_basePartical) return;
  eng::Handle<ABaseParEffect> self(this);
  // The system reports each time it has played out; the callback may return this effect to its
  // pool, which deactivates it, so it runs last.
  _basePartical->onStopped = [self] {
    ABaseParEffect* e = self.get();
    if (e && e->_onPlayComplete) {
      // Called through a copy, because the callback may play the effect again with a new callback
      // and so replace the member while it runs.
      auto cb = e->_onPlayComplete;
      cb(e->gameObject());
    }
  };
}

void ABaseParEffect::Play() {
  if (_basePartical) _basePartical->play();
}

void ABaseParEffect::Play(OnComplete onComplete) {
  _onPlayComplete = std::move(onComplete);
  if (_basePartical) _basePartical->play();
}

void ABaseParEffect::Stop(bool isChildren) {
  if (_basePartical) _basePartical->stop(isChildren);
}

void ABaseParEffect::SetScale(float scale) {
  eng::Vec3 s{scale, scale, scale};
  transform().setLocalScale(s);
  // The scales multiply down the hierarchy: with 0.5, a direct child ends up at 0.25 of its full
  // size.
  for (std::size_t i = 0; i < transform().childCount(); ++i) transform().child(i)->setLocalScale(s);
}

void ABaseParEffect::StartDelay(float delay, std::function<void()> onDelay) {
  delayed(delay, std::move(onDelay)).forget("effect delay");
}

eng::Task<void> ABaseParEffect::delayed(float delay, std::function<void()> onDelay) {
  co_await eng::delay(delay, eng::TimeBase::Game, destroyToken());
  if (onDelay) onDelay();
}

}  // namespace game
