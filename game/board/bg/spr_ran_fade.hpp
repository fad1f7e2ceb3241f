#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"

namespace eng {
class ClipAnimation;
class SpriteRenderer;
}  // namespace eng

namespace game {

// Blinking lights: each cycle leaves one light, picked at random, as it is, and fades each of the
// others in (when nearly dark) or out; the next cycle starts in the frame after the last fade.
class SprRanFade : public eng::Component {
 public:
  std::vector<eng::Handle<eng::SpriteRenderer>> _Lights;
  float alphaMax = 0.6f;
  bool isNeedRanLight = true;

  // One frame's work (the frame loop calls it).
  void Step();

 protected:
  void update() override { Step(); }
  void onDestroy() override;
  // A light starts to fade in.
  virtual void OnFadeIn(eng::SpriteRenderer& /*light*/) {}

 private:
  eng::Sequence cycle_;
};

// Blinking lights that also start a light-cycle clip when one of its lights fades in.
class SprRanFadeSpecial final : public SprRanFade {
 public:
  std::vector<eng::Handle<eng::SpriteRenderer>> _List1LightArr, _List2LightArr;
  eng::Handle<eng::ClipAnimation> _lightCycleAnim1, _lightCycleAnim2;

 protected:
  void OnFadeIn(eng::SpriteRenderer& light) override;
};

}  // namespace game
