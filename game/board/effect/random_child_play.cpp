/*
 * Plays the child systems one at a time in random order. Waking collects the children once, and
 * PlayChildren then draws from a list of their indexes until it is empty, pausing after each draw.
 * The list is a member, so overlapping plays take from the same one.
 */
#include "game/board/effect/random_child_play.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"

namespace game {

void ARandomChildParEffect::onCreated() {
  _particleSystems.clear();
  // A child without a system still gets an empty entry, so that an index here equals the child's
  // index.
  for (std::size_t i = 0; i < transform().childCount(); ++i)
    _particleSystems.emplace_back(transform().child(i)->gameObject().getComponent<eng::ParticleSystem>());
  _indexs.clear();
}

eng::ParticleSystem* ARandomChildParEffect::ChildSystem(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _particleSystems[static_cast<std::size_t>(index)].get();
}

void ARandomChildParEffect::onEnable() {
  if (IsAutoPlay) Play();
}

eng::Task<void> ARandomChildParEffect::PlayChildren(bool sound) {
  eng::Handle<ARandomChildParEffect> self(this);
  const int n = ChildCount();
  // Refilling also affects a play that is still waiting: it goes on with the new list, and the two
  // share one round of draws.
  _indexs.clear();
  for (int i = 0; i < n; ++i) _indexs.push_back(i);
  const int w = n > 0 ? 1080 / n : 250;
  auto& rnd = engine().random();
  IAudio* audio = nullptr;
  if (sound)
    if (auto* core = fw::Core::main()) audio = core->container().tryResolve<IAudio>();
  // Checked again after each wait, since the effect may have been destroyed meanwhile.
  while (self && !self->_indexs.empty()) {
    auto& list = self->_indexs;
    const int r = rnd.range(0, static_cast<int>(list.size()));
    const int k = list[static_cast<std::size_t>(r)];
    if (audio) audio->SimplePlaySound("rainbow", 0, "mp3");
    eng::ParticleSystem* ps = self->ChildSystem(k);
    if (ps) {
      ps->play();
      if (self->IsAutoRanPos) {
        const int j = rnd.range(-100, 100);
        const float h = rnd.range(-800.0f, 800.0f);
        // Each child has its own column. With six children w is 180, so child 0 lands around x =
        // -360 and child 5 around 540, shifted by j.
        ps->transform().setLocalPosition({static_cast<float>(w * (k + 1) - 540 + j), h, 0});
      }
    }
    // Removed before the wait, so that an overlapping play can't draw the same child again.
    list.erase(list.begin() + r);
    ++self->draws_;
    // A system whose object goes during the wait ends the routine there; the rest stay unplayed.
    const eng::CancellationToken token = ps ? ps->gameObject().destroyToken() : self->destroyToken();
    co_await eng::delayMs(rnd.range(0, 300), eng::TimeBase::Real, token);
  }
}

}  // namespace game
