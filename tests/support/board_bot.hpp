#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/random.hpp"

namespace testing_support {

class GameHarness;

// A seeded player for the board: taps a ball about once a second (often one that merges), now and
// then takes a prop and aims it or restarts mid-merge, and plays the finish countdown of the game
// screen: five seconds after a warning the game fails; it revives when offered, else restarts,
// and sometimes goes home and back.
class BoardBot {
 public:
  struct Stats {
    int taps = 0;
    int props = 0;
    int fails = 0;
    int revives = 0;
    int restarts = 0;
    int homes = 0;
    int frames = 0;
  };

  BoardBot(GameHarness& harness, std::uint64_t seed) : h_(harness), random_(seed) {}

  // Plays `seconds` of game time in frames of 1/60 s, calling `afterFrame` after each.
  void play(double seconds, const std::function<void()>& afterFrame = {});
  const Stats& stats() const { return stats_; }

 private:
  void act();
  void tapSomething();
  void watchCountdown();
  void request(int status);

  GameHarness& h_;
  eng::Random random_;
  Stats stats_;
  std::size_t seenEvents_ = 0;
  double countdown_ = -1;  // seconds left of a running finish countdown; < 0: none
  int frameInStep_ = 0;
  int pendingAfterFail_ = 0;  // frames until the bot answers a failure
  double giveUp_ = 60;        // seconds until the bot fails a game that will not end
};

}  // namespace testing_support
