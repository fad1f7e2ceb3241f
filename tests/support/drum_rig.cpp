/*
 * Builds the drum under a scaled canvas and steps it by hand, one sixtieth of a second per frame.
 * A replay is a coroutine that advances only while runUntil runs frames, so RunReplay starts the
 * task and then pumps the engine until it finishes or time runs out.
 */
#include "tests/support/drum_rig.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/lottery/drum/drum_template.hpp"
#include "game/lottery/drum/lotto_physic.hpp"

namespace test_support {

DrumRig::DrumRig(std::uint64_t seed)
    : clock_(std::make_shared<eng::VirtualClock>()), engine_(eng::EngineConfig{clock_, seed}) {
  eng::Scheduler::of(engine_);
  eng::Physics2D::of(engine_);
  eng::TweenManager::of(engine_);
  auto* canvas = engine_.createObject("Canvas");
  canvas->transform().setLocalScale({0.01f, 0.01f, 1});
  auto* root = game::buildDrum(engine_, &canvas->transform());
  drum_ = root->getComponent<game::LottoPhysic>();
  engine_.frame();
}

DrumRig::~DrumRig() { engine_.shutdown(); }

void DrumRig::frame() {
  clock_->advance(1.0 / 60.0);
  engine_.frame();
}

// The condition is tested before each frame and once after the last: 0.5 s allows 30 frames and 31
// tests.
bool DrumRig::runUntil(const std::function<bool()>& done, double maxSeconds) {
  for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

// The results are taken by value so that they outlive the suspensions; the vector behind pulled
// must outlive the task.
eng::Task<void> DrumRig::Replay(std::vector<int> results, std::vector<int>* pulled) {
  auto& d = *drum_;
  d.StartLotto(35, results, 0, 59);
  co_await eng::waitUntil([&d] { return d.IsCreateComplete; });
  for (int i = 0; i < 6; ++i) {
    co_await eng::delayMs(800);
    const int n = co_await d.RollOnce();
    if (pulled) pulled->push_back(n);
    co_await d.RollSpecial();
  }
  d.StopLotto();
}

bool DrumRig::RunReplay(const std::vector<int>& results, std::vector<int>& pulled, double maxSeconds) {
  auto task = Replay(results, &pulled);
  const bool ended = runUntil([&] { return task.isDone(); }, maxSeconds);
  // On a timeout the result is not asked for, and pulled keeps the numbers drawn so far.
  if (ended) task.result();
  return ended;
}

}  // namespace test_support
