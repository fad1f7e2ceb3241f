/*
 * Runs a random fading cycle over a list of sprites, one tween sequence after another, driven by a
 * flag. The update step returns at once unless the flag is set; it then joins parallel fades into
 * one sequence, whose end raises the flag again. The derived class uses the fade-in hook to start
 * one of two clips.
 */
#include "game/board/bg/spr_ran_fade.hpp"

#include <algorithm>

#include "game/board/bg/bg_random.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/clip_animation.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void SprRanFade::onDestroy() { cycle_.kill(); }

void SprRanFade::Step() {
  if (!isNeedRanLight) return;
  isNeedRanLight = false;
  if (_Lights.empty()) return;
  auto& rnd = BgRandom(engine());
  std::vector<std::size_t> left;
  for (std::size_t i = 0; i < _Lights.size(); ++i) left.push_back(i);
  // Relies on the integer range leaving out its upper bound: erasing at size() would be past the
  // end.
  left.erase(left.begin() + rnd.range(0, static_cast<int>(left.size())));
  cycle_ = eng::tween::sequence();
  int fades = 0;
  for (std::size_t i : left) {
    auto* light = _Lights[i].get();
    if (!light) continue;
    if (light->color().a < 0.1f) {
      OnFadeIn(*light);
      cycle_.join(eng::tween::fade(*light, alphaMax, rnd.range(1.0f, 2.0f)).setEase(eng::Ease::Linear));
    } else {
      cycle_.join(eng::tween::fade(*light, 0.0f, rnd.range(2.0f, 4.0f)).setEase(eng::Ease::Linear));
    }
    ++fades;
  }
  // The callback holds a handle, so it does nothing once the component is gone.
  eng::Handle<SprRanFade> self(this);
  auto again = [self] {
    if (auto* s = self.get()) s->isNeedRanLight = true;
  };
  if (fades == 0) {
    // A single light has nothing to fade: try again next frame rather than stop for good.
    cycle_.kill();
    isNeedRanLight = true;
    return;
  }
  // A cycle that is killed midway raises the flag too, so the blinking does not stay stuck.
  cycle_.onComplete(again).onKill(again).linkTo(gameObject());
}

void SprRanFadeSpecial::OnFadeIn(eng::SpriteRenderer& light) {
  auto holds = [&light](const std::vector<eng::Handle<eng::SpriteRenderer>>& list) {
    return std::any_of(list.begin(), list.end(), [&light](const auto& h) { return h.get() == &light; });
  };
  // A light found in the first list still falls through to the second when the first clip is
  // already playing.
  if (auto* a = _lightCycleAnim1.get(); a && holds(_List1LightArr) && !a->isPlaying())
    a->play();
  else if (auto* b = _lightCycleAnim2.get(); b && holds(_List2LightArr) && !b->isPlaying())
    b->play();
}

}  // namespace game
