#pragma once
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "game/board/bg/a_bg.hpp"

namespace eng {
class FallingBody;
class ParticleSystem;
}  // namespace eng

namespace game {

// The rain theme: water drops, each a particle system on a falling body, are let go one a second
// from a random x at the top; a drop that has fallen below its floor and burnt out is held and
// let go again.
class Bg18 final : public ABg {
 public:
  static constexpr float kReleaseWait = 1;

  std::vector<eng::Handle<eng::ParticleSystem>> WhaterDropPool = std::vector<eng::Handle<eng::ParticleSystem>>(7);
  std::vector<eng::Handle<eng::FallingBody>> WhaterDropRig;
  float ParInitY = 1;
  float DropMinY = -13;
  float randomXMin = -3.6f;
  float randomXMax = 3.6f;

  // Lets the first held drop fall from the top; none when every drop is falling.
  void ReleaseDrop();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  eng::Task<void> ReleaseAll();
};

}  // namespace game
