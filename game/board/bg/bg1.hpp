#pragma once
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/board/bg/a_bg.hpp"

namespace game {

class AnimLocalMove;

// The sky theme: every 8 to 11 s one of its flyers, picked at random, sets off unless it is still
// on its way.
class Bg1 final : public ABg {
 public:
  std::vector<eng::Handle<AnimLocalMove>> AnimLocalMoves;
  int DurationRanMin = 8;
  int DurationRanMax = 12;  // exclusive

 protected:
  // Replaces the theme root's collection: the sky keeps no particle or tween list.
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Task<void> Fly(eng::CancellationToken token);
  std::unique_ptr<eng::CancellationSource> routine_;
};

}  // namespace game
