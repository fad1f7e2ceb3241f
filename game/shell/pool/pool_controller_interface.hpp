#pragma once
#include "engine/async/task.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace game {

class BallPool;
class EffBoomPool;
template <class T>
class CommonPool;
using ParticlePool = CommonPool<eng::ParticleSystem>;

// The board's pools: balls, ball bursts and the particle effects, whose one-shot plays at a world
// position return themselves to their pool once their particles have had time to die out. Declared
// here so that every screen that plays a pooled effect (the lottery's among them) reaches it
// without depending on the board; the board binds its pool controller under it.
class IPoolController {
 public:
  virtual ~IPoolController() = default;
  virtual game::EffBoomPool* EffBoomPool() const = 0;
  virtual BallPool* PoolBall() const = 0;
  virtual ParticlePool* MergeEffPool() const = 0;
  virtual ParticlePool* EffMinBallPool() const = 0;
  virtual ParticlePool* Eff2048Boom1() const = 0;
  virtual eng::Task<void> PreLoad() = 0;
  virtual void PlayEffMerge(eng::Vec3 pos) = 0;
  virtual void PlayEffMinDes(eng::Vec3 pos, eng::Vec3 scale) = 0;
  virtual void Play2048Boom(eng::Vec3 pos, int durms) = 0;
  virtual void PlayEffFilling(eng::Vec3 pos) = 0;
  virtual void PlayDollarFlow(eng::Vec3 pos) = 0;
  // The wait ends early, and the effect goes back at once, when `own` is destroyed.
  virtual void PlayDollarFlow(eng::Vec3 pos, eng::GameObject* own) = 0;
  virtual void PlaySparkleBlue(eng::Vec3 pos) = 0;
};

}  // namespace game
