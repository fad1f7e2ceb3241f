#pragma once
#include <functional>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace game {

// A one-shot particle effect on its own object that can tell its owner when it has played out.
class ABaseParEffect : public eng::Component {
 public:
  using OnComplete = std::function<void(eng::GameObject&)>;

  virtual void Play();
  // Remembers the callback (replacing an earlier one), then plays.
  virtual void Play(OnComplete onComplete);
  virtual void Stop(bool isChildren);
  // The object and each direct child get the local scale (scale, scale, scale).
  void SetScale(float scale);
  // Calls onDelay after `delay` seconds of game time, unless this effect is destroyed first.
  void StartDelay(float delay, std::function<void()> onDelay);

  eng::ParticleSystem* particles() const { return _basePartical; }

 protected:
  void awake() override;
  virtual void onCreated();

  eng::ParticleSystem* _basePartical = nullptr;
  OnComplete _onPlayComplete;

 private:
  eng::Task<void> delayed(float delay, std::function<void()> onDelay);
};

// The ball burst of the gift-ball and hammer commands, kept in the burst pool.
class EffBallBoom final : public ABaseParEffect {};

// A "2048" burst kept by a pool that nothing creates.
class EffBall2048Boom final : public ABaseParEffect {};

}  // namespace game
