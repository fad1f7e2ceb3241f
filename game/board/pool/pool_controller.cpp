/*
 * Owns the game's pools and plays timed particle effects from them. Each play call starts a
 * detached coroutine that rents an effect, waits for its lifetime in game time and returns it.
 * These coroutines hold raw pool pointers, so they share the controller's alive flag and test it
 * after each wait before touching a pool. PreLoad must have loaded a pool's template before that
 * pool can create an effect.
 */
#include "game/board/pool/pool_controller.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

namespace {

// Every effect routine runs on its own; its failure ends only itself and is logged.
eng::Task<void> playTimed(std::shared_ptr<bool> alive, ParticlePool* pool, eng::Vec3 pos,
                          std::optional<eng::Vec3> scale, eng::CancellationToken early) {
  eng::ParticleSystem* ps = pool->Rent();
  eng::Handle<eng::ParticleSystem> h(ps);
  ps->transform().setPosition(pos);
  // Without a scale the instance keeps the one it has.
  if (scale) ps->transform().setLocalScale(*scale);
  ps->play();
  const int ms = PoolController::LifetimeMs(*ps);
  // The wait dies with the effect's object (scene end); `early` cuts it short on purpose.
  auto token = eng::CancellationToken::any(ps->destroyToken(), early);
  try {
    co_await eng::delayMs(ms, eng::TimeBase::Game, token);
  } catch (const eng::OperationCanceled&) {
    // An early end is expected, so the effect goes straight back to its pool. Any other
    // cancellation means the effect's own object died, and there is nothing left to return.
    if (!early.isCancelled()) throw;
  }
  // The flag is tested first because pool dangles once the controller is gone; the handle then
  // covers an effect destroyed on its own.
  if (*alive && h) pool->Return(h.get());
}

}  // namespace

PoolController::PoolController(fw::AssetLoader& loader) : loader_(loader) {
  merge_ = makeCommon();
  minBall_ = makeCommon();
  boom1_ = makeCommon();
  boom2_ = makeCommon();
  filling_ = makeCommon();
  dollarFlow_ = makeCommon();
  sparkleBlue_ = makeCommon();
}

std::unique_ptr<ParticlePool> PoolController::makeCommon() {
  return std::make_unique<ParticlePool>(loader_, "ParticleSystem");
}

// Clearing the flag comes first, so routines still waiting will not return effects to pools that
// are being disposed.
PoolController::~PoolController() {
  *alive_ = false;
  // Only while the engine still runs: at shutdown the scene takes the objects down itself.
  if (!eng::Engine::current()) return;
  if (ball_) ball_->Dispose();
  if (effBoom_) effBoom_->Dispose();
  for (auto* p : {minBall_.get(), merge_.get(), boom1_.get(), boom2_.get(), filling_.get(), dollarFlow_.get(),
                  sparkleBlue_.get()})
    if (p) p->Dispose();
}

eng::Task<void> PoolController::PreLoad() {
  ball_ = co_await BallPool::CreatePool();
  // Not awaited: 20 balls are made in two batches of 10 while loading goes on. A ball rented
  // before that is simply created on demand.
  ball_->Preload(20, 10).forget("ball pool preload");
  effBoom_ = co_await game::EffBoomPool::CreatePool();
  effBoom_->Preload(2, 2).forget("burst pool preload");
  // The particle pools load one after another, each finishing its instances before the next
  // starts. The small-ball pool makes 5 at one a frame, so it alone takes five frames.
  co_await merge_->PreLoad(kMergeTemplate, 1, 1);
  co_await minBall_->PreLoad(kMinBallTemplate, 5, 1);
  co_await boom1_->PreLoad(k2048Boom1Template, 1, 1);
  co_await boom2_->PreLoad(k2048Boom2Template, 1, 1);
  co_await filling_->PreLoad(kFillingTemplate, 1, 1);
  co_await dollarFlow_->PreLoad(kDollarFlowTemplate, 1, 1);
  co_await sparkleBlue_->PreLoad(kSparkleBlueTemplate, 1, 1);
}

int PoolController::LifetimeMs(const eng::ParticleSystem& particles) {
  const auto& life = particles.settings().startLifetime;
  // The longest-lived particle decides the wait: a range of 0.3 to 0.5 seconds gives 500 ms,
  // whichever bound holds the larger value.
  return static_cast<int>(std::max(life.min, life.max) * 1000.0f);
}

void PoolController::PlayEffMerge(eng::Vec3 pos) {
  playTimed(alive_, merge_.get(), pos, std::nullopt, {}).forget("PlayEffMerge");
}

void PoolController::PlayEffMinDes(eng::Vec3 pos, eng::Vec3 scale) {
  playTimed(alive_, minBall_.get(), pos, scale, {}).forget("PlayEffMinDes");
}

void PoolController::PlayEffFilling(eng::Vec3 pos) {
  playTimed(alive_, filling_.get(), pos, std::nullopt, {}).forget("PlayEffFilling");
}

void PoolController::PlayDollarFlow(eng::Vec3 pos) {
  playTimed(alive_, dollarFlow_.get(), pos, std::nullopt, {}).forget("PlayDollarFlow");
}

void PoolController::PlayDollarFlow(eng::Vec3 pos, eng::GameObject* own) {
  // Ties the effect to its owner: when own is destroyed, the wait ends and the effect is returned
  // at once. A null owner gives an empty token and the full lifetime.
  eng::CancellationToken early = own ? own->destroyToken() : eng::CancellationToken{};
  playTimed(alive_, dollarFlow_.get(), pos, eng::Vec3::one(), early).forget("PlayDollarFlow");
}

void PoolController::PlaySparkleBlue(eng::Vec3 pos) {
  playTimed(alive_, sparkleBlue_.get(), pos, std::nullopt, {}).forget("PlaySparkleBlue");
}

namespace {
eng::Task<void> boom2048(std::shared_ptr<bool> alive, ParticlePool* first, ParticlePool* second, eng::Vec3 pos,
                         int durms) {
  // Returns a handle because the effect can be destroyed during the waits that follow.
  auto burst = [&](ParticlePool* pool, float scale) {
    eng::ParticleSystem* ps = pool->Rent();
    ps->transform().setPosition(pos);
    ps->transform().setLocalScale({scale, scale, scale});
    ps->play();
    return eng::Handle<eng::ParticleSystem>(ps);
  };
  auto a = burst(first, 0.6f);
  // This cancellation is not caught: if the first effect is destroyed, the whole sequence ends
  // with no second burst and no event.
  co_await eng::delayMs(300, eng::TimeBase::Game, a->destroyToken());
  if (!*alive) co_return;
  if (a) first->Return(a.get());
  // Sound is optional here; without a bound audio service the bursts still play.
  if (auto* core = fw::Core::main(); core && core->container().isBound<IAudio>())
    core->container().resolve<IAudio>().SimplePlaySound("merge2048", 0, "mp3");
  auto b = burst(second, 3.0f);
  // durms times the second burst alone. With 1000, the closing event comes about 1300 ms after the
  // start, counting the first 300.
  co_await eng::delayMs(durms, eng::TimeBase::Game, b->destroyToken());
  if (!*alive) co_return;
  if (b) second->Return(b.get());
  // Sent last, after both effects are back, and skipped if the controller was destroyed meanwhile.
  KorvexEx::Call(EventBoom2048{});
}
}  // namespace

void PoolController::Play2048Boom(eng::Vec3 pos, int durms) {
  boom2048(alive_, boom1_.get(), boom2_.get(), pos, durms).forget("Play2048Boom");
}

}  // namespace game
