/*
 * Recycles a fixed pool of water drops, using the kinematic flag of each body as the mark of a
 * held drop. awake holds the drops and stores their bodies, ReleaseAll lets go one per wait, and
 * update catches drops that are done. Both release through ReleaseDrop, which takes the first held
 * drop it finds.
 */
#include "game/board/bg/bg18.hpp"

#include "game/board/bg/bg_random.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/falling_body.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

void Bg18::awake() {
  // Same length and order as the pool, so one index finds a drop and its body; a missing drop or
  // body leaves an empty handle that the loops skip.
  WhaterDropRig.assign(WhaterDropPool.size(), nullptr);
  for (std::size_t i = 0; i < WhaterDropPool.size(); ++i) {
    auto* drop = WhaterDropPool[i].get();
    if (!drop) continue;
    auto* body = drop->gameObject().getComponent<eng::FallingBody>();
    if (body) body->setKinematic(true);
    WhaterDropRig[i] = body;
  }
}

void Bg18::start() { ReleaseAll().forget("water drops"); }

eng::Task<void> Bg18::ReleaseAll() {
  const std::size_t n = WhaterDropPool.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The wait comes before each release, so with seven drops the first falls after 1 s and the
    // last after 7 s. The token ends the loop with the object.
    co_await eng::delay(kReleaseWait, eng::TimeBase::Game, destroyToken());
    ReleaseDrop();
  }
}

void Bg18::update() {
  for (std::size_t i = 0; i < WhaterDropPool.size() && i < WhaterDropRig.size(); ++i) {
    auto* drop = WhaterDropPool[i].get();
    auto* body = WhaterDropRig[i].get();
    if (!drop || !body) continue;
    // Being below the floor is not enough: the drop stays until its last particles are gone, or
    // the trail would jump with it.
    if (drop->transform().localPosition().y < DropMinY && !drop->isAlive()) {
      body->setKinematic(true);
      // Holding the body first guarantees that a held drop exists, though an earlier one in the
      // pool may be released in its place.
      ReleaseDrop();
    }
  }
}

void Bg18::ReleaseDrop() {
  for (std::size_t i = 0; i < WhaterDropPool.size() && i < WhaterDropRig.size(); ++i) {
    auto* drop = WhaterDropPool[i].get();
    auto* body = WhaterDropRig[i].get();
    if (!drop || !body || !body->isKinematic()) continue;
    drop->transform().setLocalPosition({BgRandom(engine()).range(randomXMin, randomXMax), ParInitY, 0});
    body->setKinematic(false);
    drop->play(true);
    return;
  }
}

}  // namespace game
