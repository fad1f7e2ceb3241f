// The 2D physics under a pile of balls like the board's: 200 circles dropped into a walled box.
// One iteration is one engine frame with one physics step (transform sync, Box2D step, write
// back, contact callbacks). The pile is rebuilt every 600 steps (10 s of play), so the figure
// covers falling, settling and resting alike.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

namespace {
using namespace eng;

struct Counter : Component, ContactListener2D {
  long* calls;
  explicit Counter(long* c) : calls(c) {}
  void onCollisionEnter2D(const Collision2D&) override { ++*calls; }
  void onCollisionStay2D(const Collision2D&) override { ++*calls; }
  void onCollisionExit2D(const Collision2D&) override { ++*calls; }
};

class Pile {
 public:
  Pile(int balls, bool listeners) : engine_(EngineConfig{clock_}) {
    Physics2D::of(engine_);
    box({0, -0.5f}, {9, 1});
    box({-4, 8}, {1, 16});
    box({4, 8}, {1, 16});
    for (int i = 0; i < balls; ++i) {
      GameObject* go = engine_.createObject("ball");
      go->transform().setPosition({-3.1f + (i % 13) * 0.5f + (i / 13 % 2) * 0.17f, 0.6f + (i / 13) * 0.55f});
      go->addComponent<Rigidbody2D>();
      go->addComponent<CircleCollider2D>()->setRadius(0.2f + 0.02f * static_cast<float>(i % 4));
      if (listeners) go->addComponent<Counter>(&calls_);
    }
  }
  void frame() {
    clock_->advance(1.0 / 60.0);
    engine_.frame();
  }
  Physics2D& physics() { return Physics2D::of(engine_); }
  long calls() const { return calls_; }

 private:
  void box(Vec2 c, Vec2 s) {
    GameObject* go = engine_.createObject("wall");
    go->transform().setPosition(c);
    go->addComponent<BoxCollider2D>()->setSize(s);
  }
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>();
  Engine engine_;
  long calls_ = 0;
};

void runPile(benchmark::State& state, bool listeners) {
  const int balls = static_cast<int>(state.range(0));
  auto pile = std::make_unique<Pile>(balls, listeners);
  int steps = 0;
  double awake = 0, contacts = 0;
  long samples = 0, calls = 0;
  for (auto _ : state) {
    if (steps == 600) {
      state.PauseTiming();
      calls += pile->calls();
      pile.reset();
      pile = std::make_unique<Pile>(balls, listeners);
      steps = 0;
      state.ResumeTiming();
    }
    pile->frame();
    ++steps;
    if (steps % 10 == 0) {
      awake += pile->physics().awakeBodyCount();
      contacts += pile->physics().contactCount();
      ++samples;
    }
  }
  calls += pile->calls();
  if (samples) {
    state.counters["awake_bodies"] = awake / static_cast<double>(samples);
    state.counters["contacts"] = contacts / static_cast<double>(samples);
  }
  if (listeners)
    state.counters["callbacks_per_step"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
}

void BM_PhysicsPileStep(benchmark::State& state) { runPile(state, false); }
void BM_PhysicsPileStepWithCallbacks(benchmark::State& state) { runPile(state, true); }

// The pile at rest: what a full, quiet board costs per step.
void BM_PhysicsPileAtRest(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)), false);
  for (int i = 0; i < 900; ++i) pile.frame();
  for (auto _ : state) pile.frame();
  state.counters["awake_bodies"] = pile.physics().awakeBodyCount();
}

}  // namespace

BENCHMARK(BM_PhysicsPileStep)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(3);
BENCHMARK(BM_PhysicsPileStepWithCallbacks)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_PhysicsPileAtRest)->Arg(200)->Unit(benchmark::kMicrosecond);
