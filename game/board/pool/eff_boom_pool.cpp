/*
 * Rents burst effects, places them and has them hand themselves back when they have played out.
 * The return is a callback passed to Play, so it may fire after the pool or the effect has gone
 * and checks both first. An effect rented without playing gets no such callback and stays out
 * until the caller returns it.
 */
#include "game/board/pool/eff_boom_pool.hpp"

#include "engine/core/game_object.hpp"

namespace game {

eng::Task<std::unique_ptr<EffBoomPool>> EffBoomPool::CreatePool() {
  Parts parts = co_await loadParts(kTemplate, kParentName);
  co_return std::unique_ptr<EffBoomPool>(new EffBoomPool(*parts.loader, std::move(parts.handle), parts.parent, "EffBoom"));
}

// The weak pointer, not this, tells whether the pool still exists. The before callback runs first
// and regardless of that check, while the effect is still rented, so it can read the effect's
// state before another renter gets it.
void EffBoomPool::returnWhenDone(EffBallBoom* effect, std::function<void()> before) {
  std::weak_ptr<bool> alive = alive_;
  eng::Handle<EffBallBoom> self(effect);
  effect->Play([this, alive, self, before = std::move(before)](eng::GameObject&) {
    if (before) before();
    if (auto a = alive.lock(); a && *a && self) Return(self.get());
  });
}

EffBallBoom* EffBoomPool::RentAndPlay(eng::Vec3 worldPos, float additionScale, bool isPlay) {
  EffBallBoom* e = Rent();
  e->transform().setPosition(worldPos);
  // With the base of 2, an additionScale of 0.5 gives a scale of 2.5 on each axis.
  float s = _baseScale + additionScale;
  e->transform().setLocalScale({s, s, s});
  if (isPlay) returnWhenDone(e, nullptr);
  return e;
}

EffBallBoom* EffBoomPool::RentAndPlay(eng::Vec3 worldPos, bool isPlay, std::function<void()> oncomlete) {
  EffBallBoom* e = Rent();
  e->transform().setPosition(worldPos);
  // The completion callback travels with the play request: when isPlay is false it is dropped and
  // never called.
  if (isPlay) returnWhenDone(e, std::move(oncomlete));
  return e;
}

eng::Task<std::unique_ptr<EffBoom2048Pool>> EffBoom2048Pool::CreatePool() {
  Parts parts = co_await loadParts(kTemplate, kParentName);
  co_return std::unique_ptr<EffBoom2048Pool>(
      new EffBoom2048Pool(*parts.loader, std::move(parts.handle), parts.parent, "Eff2048Boom"));
}

EffBall2048Boom* EffBoom2048Pool::RentAndPlay(eng::Vec3 worldPos, bool isPlay) {
  return RentAndPlay(worldPos, isPlay, nullptr);
}

EffBall2048Boom* EffBoom2048Pool::RentAndPlay(eng::Vec3 worldPos, bool isPlay, std::function<void()> oncomlete) {
  EffBall2048Boom* e = Rent();
  e->transform().setPosition(worldPos);
  if (isPlay) {
    std::weak_ptr<bool> alive = alive_;
    eng::Handle<EffBall2048Boom> self(e);
    e->Play([this, alive, self, cb = std::move(oncomlete)](eng::GameObject&) {
      if (cb) cb();
      if (auto a = alive.lock(); a && *a && self) Return(self.get());
    });
  }
  return e;
}

}  // namespace game
