#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"

namespace eng {
class ParticleSystem;
class TweenAnimation;
}  // namespace eng

namespace game {

// The root of a background theme: fades its sprites in and out and holds its particles and tween
// animations still while it does.
class ABg : public eng::Component {
 public:
  bool IsBlur = false;
  float _fadeDuration = 0.5f;

  // Fades every active sprite below the root in from transparent; then calls action, starts the
  // particles and plays the tween animations.
  virtual void EnterTheme(std::function<void()> action);
  // Holds the tween animations, puts the particles away and fades the sprites out; then calls action.
  virtual void ExitTheme(std::function<void()> action);

  const std::vector<eng::Handle<eng::ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

 protected:
  void onEnable() override;
  void onDestroy() override;
  // The particle systems (inactive ones included) and the active tween animations below the root.
  void Collect();

  std::vector<eng::Handle<eng::ParticleSystem>> _particleSystems;
  std::vector<eng::Handle<eng::TweenAnimation>> _tweenAnimations;

 private:
  eng::Sequence fade_;
};

}  // namespace game
