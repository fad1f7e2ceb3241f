/*
 * Moves an object from a start to a target in local space, with the height either following a
 * curve or going straight. A curve is chosen when the component wakes, and PlayAnim works out the
 * start, the remaining duration and the tween from it. Endless looping comes from the completion
 * callback calling PlayAnim again, so each pass draws its random heights anew.
 */
#include "game/board/bg/anim_local_move.hpp"

#include <algorithm>
#include <cmath>

#include "game/board/bg/bg_random.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void AnimLocalMove::ChooseCurve(YData& data) {
  // Without curves the height rises evenly from start to target.
  if (data.Curves.empty()) {
    data.Curve = eng::AnimationCurve::linear(0, 0, 1, 1);
    return;
  }
  const int n = static_cast<int>(data.Curves.size());
  // A fixed choice takes the first curve and leaves the random stream untouched.
  const int pick = data.IsRanCurve ? BgRandom(engine()).range(0, n) : 0;
  data.Curve = data.Curves[static_cast<std::size_t>(pick)];
}

void AnimLocalMove::awake() { ChooseCurve(_YData); }

void AnimLocalMove::onEnable() {
  if (_MainData.IsAutoPlay) PlayAnim();
  if (!IsApplyYData) {
    _YData = YData{};
    _YData.IsRanStartY = false;
    _YData.IsRanTargetY = false;
    ChooseCurve(_YData);
  }
}

void AnimLocalMove::onDestroy() { moveTween_.kill(); }

void AnimLocalMove::PlayAnim() {
  auto& rnd = BgRandom(engine());
  const MainData& m = _MainData;
  eng::Vec2 start = m.StartPos;
  const float dy = m.TargetPos.y - m.StartPos.y;
  const float dx = m.TargetPos.x - m.StartPos.x;
  // Starts somewhere between the two heights: with StartPos.y 1 and TargetPos.y 2.5, from 1 up to
  // 2.5.
  if (_YData.IsRanStartY) start.y += rnd.value() * dy;
  float h = m.TargetPos.y;
  // Used by the straight move alone; the curve branch takes its heights from y0 and dy.
  if (_YData.IsRanTargetY) h = start.y + rnd.value() * dy;
  auto& t = transform();
  if (!(m.IsFristNotApplyStartPos && !playedOnce_)) t.setLocalPosition({start.x, start.y, 0});
  // Read back from the transform, because a first play may have kept the object where it stood.
  const float y0 = t.localPosition().y;
  const float x0 = t.localPosition().x;
  // The share of the way already behind; with no horizontal distance the whole way is ahead
  // and the move is in y only. Kept to [0, 1], so the duration is never negative or NaN.
  const float done = dx != 0 ? std::clamp(std::abs((x0 - start.x) / dx), 0.0f, 1.0f) : 0.0f;
  // Keeps the speed the same for a shortened way: from x -7 to 7, an object standing at 0 has half
  // behind it, so 80 s becomes 40 s.
  const float duration = (1 - done) * m.Duration;
  if (IsApplyYData) {
    // The setter gets its own copy of the curve, so a later change to _YData does not bend a move
    // under way.
    const eng::AnimationCurve curve = _YData.Curve;
    eng::Handle<eng::GameObject> self(&gameObject());
    auto progress = std::make_shared<float>(0.0f);
    const float targetX = m.TargetPos.x;
    moveTween_ = eng::tween::to([progress] { return *progress; },
                                [=](float u) {
                                  *progress = u;
                                  eng::GameObject* obj = self.get();
                                  if (!obj) return;
                                  eng::Transform* tr = &obj->transform();
                                  const float x = x0 + (targetX - x0) * u;
                                  // The curve is read by position along the whole way, not by
                                  // tween progress. Starting at 0 on a way from -7 to 7, u = 0.5
                                  // puts x at 3.5 and the share at 10.5 / 14 = 0.75.
                                  const float share = dx != 0 ? std::clamp(std::abs((x - start.x) / dx), 0.0f, 1.0f)
                                                              : done + (1 - done) * u;
                                  tr->setLocalPosition({x, y0 + curve.evaluate(share) * dy, 0});
                                },
                                1.0f, duration)
                     .setTarget(gameObject());
  } else {
    moveTween_ = eng::tween::localMove(t, {m.TargetPos.x, h, 0}, duration);
  }
  eng::Handle<AnimLocalMove> me(this);
  moveTween_.setEase(m.XMoveEase).setDelay(m.Delay).setLoops(1).onComplete([me] {
    if (auto* a = me.get(); a && a->_MainData.Loops == -1) a->PlayAnim();
  });
  // Set after the position step above, so the first play skips StartPos and later ones jump back
  // to it.
  if (m.IsFristNotApplyStartPos) playedOnce_ = true;
}

}  // namespace game
