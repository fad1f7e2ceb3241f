#pragma once
// The drawing drum alone in an engine on a virtual clock with a fixed seed, laid out as on the
// lottery screen (UI units at 0.01 world units each), and a replay driven the way the lottery
// screen drives it: drop, then six pulls 800 ms apart with the lucky phase after each.
#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"

namespace game {
class LottoPhysic;
}

namespace test_support {

class DrumRig {
 public:
  explicit DrumRig(std::uint64_t seed = 5);
  ~DrumRig();

  eng::Engine& engine() { return engine_; }
  game::LottoPhysic& drum() { return *drum_; }
  void frame();
  // Frames until `done` or `maxSeconds` of game time ran; tells whether it held.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);

  // The lottery screen's replay; `pulled` receives each number as the drum gives it.
  eng::Task<void> Replay(std::vector<int> results, std::vector<int>* pulled);
  // Runs a whole replay; false when it did not end within `maxSeconds`.
  bool RunReplay(const std::vector<int>& results, std::vector<int>& pulled, double maxSeconds = 120);

 private:
  std::shared_ptr<eng::VirtualClock> clock_;
  eng::Engine engine_;
  game::LottoPhysic* drum_ = nullptr;
};

}  // namespace test_support
