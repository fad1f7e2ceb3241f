#pragma once
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "game/board/effect/par_effect.hpp"

namespace eng {
class ParticleSystem;
}

namespace game {

// The base of the effects made of child systems that fire one after another: the fireworks and
// the dollar fire. Each direct child's particle system (none when the child has none) is played
// once per play, in random order, with gaps of 0 to 299 ms of real time.
class ARandomChildParEffect : public ABaseParEffect {
 public:
  bool IsAutoPlay = true;
  bool IsAutoRanPos = false;

  int ChildCount() const { return static_cast<int>(_particleSystems.size()); }
  // The child's system, or null (for a child without one, or one that is gone).
  eng::ParticleSystem* ChildSystem(int index) const;
  // Children drawn since the effect was made, over all plays (a drawn child without a system counts).
  int DrawCount() const { return draws_; }

 protected:
  // Replaces the base's hook: these effects have no system of their own.
  void onCreated() override;
  void onEnable() override;
  // Runs the draws; with `sound`, "rainbow" is heard at each.
  eng::Task<void> PlayChildren(bool sound);

  std::vector<eng::Handle<eng::ParticleSystem>> _particleSystems;
  // The draws left; two plays at once share it.
  std::vector<int> _indexs;

 private:
  int draws_ = 0;
};

}  // namespace game
