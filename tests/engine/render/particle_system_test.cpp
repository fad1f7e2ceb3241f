/*
 * Checks the life of a particle system: starting by call or on activation, emitting by burst or
 * rate, ageing, stopping and reporting the stop. Time moves through frame(), which also draws, or
 * through simulate(), which advances one system directly. Two conditions recur throughout:
 * emission lasts for the duration, particles last for their lifetime, and a system counts as
 * stopped when both are over. Positions are checked on the null device's recorded vertices, and
 * seeds are compared to show that equal ones repeat the same particles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/particle_system.hpp"
#include "render_fixture.hpp"

namespace eng::test {
namespace {

class ParticleTest : public RenderFixture {
 protected:
  // Makes a system that emits count particles at once and has a duration of 0.5 s. It does not
  // start by itself unless asked to, so a test can still change the settings before calling
  // play().
  ParticleSystem* burst(int count, float lifetime, bool playOnAwake = false) {
    GameObject* g = engine.createObject("burst");
    ParticleSettings s;
    s.burstCount = count;
    s.startLifetime = {lifetime};
    s.duration = 0.5f;
    s.playOnAwake = playOnAwake;
    auto* ps = g->addComponent<ParticleSystem>();
    ps->setSettings(s);
    return ps;
  }
};

TEST_F(ParticleTest, ABurstLivesForItsLifetimeAndReportsItsStopOnce) {
  ParticleSystem* ps = burst(12, 0.5f);
  int stops = 0;
  ps->onStopped = [&] { ++stops; };
  EXPECT_FALSE(ps->isAlive());
  ps->play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  // 29 steps reach 0.29 s, within the lifetime of 0.5 s. The next 30 reach 0.59 s, past both
  // lifetime and duration, with room for rounding in the summed steps.
  for (int i = 0; i < 29; ++i) frame(0.01);
  EXPECT_TRUE(ps->isAlive());
  EXPECT_EQ(ps->particleCount(), 12);
  for (int i = 0; i < 30; ++i) frame(0.01);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(stops, 1);
  // More frames after the end must not report the stop again.
  for (int i = 0; i < 10; ++i) frame(0.01);
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  GameObject* g = engine.createObject("awake");
  // Switched off before the component is added, so that activation happens after the settings are
  // in place.
  g->setActive(false);
  auto* ps = g->addComponent<ParticleSystem>();
  ParticleSettings s;
  s.burstCount = 7;
  ps->setSettings(s);
  g->setActive(true);
  EXPECT_FALSE(ps->isAlive());  // it plays in its first update, once its settings are made
  frame();
  EXPECT_EQ(ps->particleCount(), 7);
  g->setActive(false);  // back in a pool: nothing is left over
  EXPECT_EQ(ps->particleCount(), 0);
  g->setActive(true);
  frame();
  EXPECT_EQ(ps->particleCount(), 7);
  // The flag is read again on each activation, so a reused object can stay quiet the next time.
  ps->settings().playOnAwake = false;
  g->setActive(false);
  g->setActive(true);
  frame();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutOrClearsThem) {
  ParticleSystem* ps = burst(10, 1);
  ps->settings().looping = true;
  ps->play();
  // The duration is 0.5 s, so bursts of 10 go off at 0 and at 0.5 s. Both are still within their
  // lifetime of 1 s, which gives 20.
  ps->simulate(0.6f);  // a second cycle has begun
  EXPECT_EQ(ps->particleCount(), 20);
  // A plain stop ends emission and lets living particles age; without it, the looping system would
  // burst again during the next simulate().
  ps->stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isAlive());
  ps->simulate(0.5f);  // the first cycle's particles are 1.1 s old, the second's 0.5 s
  EXPECT_EQ(ps->particleCount(), 10);
  ps->play();
  ps->stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ParticleSystem* ps = burst(1, 5);
  // Without a starting speed, the movement comes from gravity alone.
  ps->settings().startSpeed = {0};
  ps->settings().gravity = {0, -2};
  ps->play();
  addCamera("Main Camera", 9.6f, {0, 0, -10});
  frame(1.0 / 60);
  float firstY = nullDevice->frameDrawCalls().at(0).vertices[0].position.y;
  // Speed is updated before position, so step k moves 2k/3600 units. Steps 2 to 61 add up to 1890
  // x 2 / 3600 = 1.05. Moving first and speeding up afterwards would give about 1.017 units, 101.7
  // pixels, outside the tolerance of 1.
  for (int i = 0; i < 60; ++i) frame(1.0 / 60);
  float laterY = nullDevice->frameDrawCalls().at(0).vertices[0].position.y;
  // 1.05 units in 60 steps of 1/60 s: 105 canvas pixels, whose rows grow downwards.
  EXPECT_NEAR(laterY - firstY, 105, 1);
  // The frame before the loop counts too, hence 61 steps.
  EXPECT_NEAR(ps->particles()[0].velocity.y, -2 * 61 / 60.0f, 1e-3f);
}

TEST_F(ParticleTest, ScaledGravityFollowsTheObjectsScale) {
  // Under a UI scaled to 0.01 world units per unit, a fall of 200 units a second squared stays
  // 200 units: 2 world units.
  ParticleSystem* ps = burst(1, 5);
  ps->transform().setLocalScale({0.01f, 0.01f, 1});
  ps->settings().startSpeed = {0};
  ps->settings().gravity = {0, -200};
  // The object's scale of 0.01 turns -200 into -2, which after one second is also the speed.
  ps->settings().scaleGravity = true;
  ps->play();
  ps->simulate(1);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -2, 1e-4f);
}

TEST_F(ParticleTest, AStretchedSparkLiesAlongItsTravel) {
  ParticleSystem* ps = burst(1, 5);
  ps->settings().startSpeed = {2};
  ps->settings().directionDegrees = 0;
  // A zero arc leaves a single direction, to the right, so the stretched quad lies along the axes
  // and its bounding box gives its length and height.
  ps->settings().arcDegrees = 0;
  ps->settings().startSize = {0.2f};
  ps->settings().stretchWithSpeed = 0.5f;
  ps->play();
  addCamera("Main Camera", 9.6f, {0, 0, -10});
  frame(1.0 / 60);
  const auto& v = nullDevice->frameDrawCalls().at(0).vertices;
  ASSERT_EQ(v.size(), 4u);
  // The extremes are taken over the four corners, so the check does not depend on their order.
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (const auto& p : v) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  // Moving right at 2 units a second: 0.2 + 2 x 0.5 = 1.2 units long (120 pixels), 0.2 high.
  EXPECT_NEAR(maxX - minX, 120, 0.5f);
  EXPECT_NEAR(maxY - minY, 20, 0.5f);
}

TEST_F(ParticleTest, StopActionDisablesTheObject) {
  ParticleSystem* ps = burst(3, 0.1f);
  ps->settings().stopAction = StopAction::Disable;
  ps->play();
  // At 0.45 s the particles, which live 0.1 s, are long gone, but the duration still runs. The ten
  // frames after that pass 0.5 s and trigger the action.
  for (int i = 0; i < 45; ++i) frame(0.01);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->gameObject().activeSelf());  // still emitting: the duration is 0.5 s
  for (int i = 0; i < 10; ++i) frame(0.01);
  EXPECT_FALSE(ps->gameObject().activeSelf());
}

TEST_F(ParticleTest, PlayWithChildrenStartsTheSystemsBelow) {
  ParticleSystem* parent = burst(2, 1);
  GameObject* child = engine.createObject("child", &parent->transform());
  auto* sub = child->addComponent<ParticleSystem>();
  ParticleSettings s;
  s.burstCount = 4;
  s.playOnAwake = false;
  sub->setSettings(s);
  parent->play();
  // play() without an argument reaches the children, and so does stop() when its first argument is
  // true.
  EXPECT_EQ(sub->particleCount(), 4);
  parent->stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(sub->particleCount(), 0);
  EXPECT_FALSE(parent->isAlive(true));
  // Starts the child alone, so that the two calls below can tell a question about the whole tree
  // from one about the parent itself.
  sub->play(false);
  EXPECT_TRUE(parent->isAlive(true));
  EXPECT_FALSE(parent->isAlive(false));
}

TEST_F(ParticleTest, RateOverTimeEmitsDuringTheDuration) {
  // No burst, and a lifetime of 10 s so that none dies during the test: the count is the number
  // emitted, 100 a second for 0.5 s, although the loop runs for a full second.
  ParticleSystem* ps = burst(0, 10);
  ps->settings().rateOverTime = 100;
  ps->settings().duration = 0.5f;
  ps->play();
  for (int i = 0; i < 100; ++i) frame(0.01);
  EXPECT_EQ(ps->particleCount(), 50);
  EXPECT_FALSE(ps->isEmitting());
}

// Runs one burst in an engine of its own, so the seed is the one thing that differs between calls.
// The particles are returned by value because the engine and its system end with the function.
std::vector<ParticleSystem::Particle> burstWithSeed(std::uint64_t seed) {
  Engine e{EngineConfig{std::make_shared<VirtualClock>(), seed}};
  GameObject* g = e.createObject("ps");
  ParticleSettings s;
  s.burstCount = 20;
  s.startSpeed = {1, 3};
  s.startSize = {0.1f, 0.3f};
  s.startLifetime = {2};
  s.shapeRadius = 0.5f;
  s.playOnAwake = false;
  auto* ps = g->addComponent<ParticleSystem>();
  ps->setSettings(s);
  ps->play();
  // Well short of the 2 s lifetime, so the 20 particles are still there to compare.
  ps->simulate(0.25f);
  return ps->particles();
}

TEST(ParticleSeed, TheSameSeedGivesTheSameParticles) {
  auto a = burstWithSeed(7), b = burstWithSeed(7), c = burstWithSeed(8);
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(c.size(), 20u);
  bool differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
    // One position that differs is enough; a different seed need not change each particle.
    differs = differs || !(a[i].position == c[i].position);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(ParticleTest, ASeededSystemLeavesTheEnginesRandomSequenceAlone) {
  ParticleSystem* a = burst(20, 1);
  ParticleSystem* b = burst(20, 1);
  for (ParticleSystem* ps : {a, b}) {
    // Both systems get the same seed of their own. Drawing from the engine's shared source instead
    // would give the second system other velocities than the first.
    ps->settings().randomSeed = 99;
    ps->settings().startSpeed = {1, 5};
    ps->play();
  }
  ASSERT_EQ(a->particleCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
  // The comparison needs the fixture's engine to be seeded with 1234. If either system had drawn
  // from it, its next value would no longer be the first of that sequence.
  Random fresh(1234);
  EXPECT_EQ(engine.random().value(), fresh.value()) << "nothing was drawn from the engine's source";
}

}  // namespace
}  // namespace eng::test
