/*
 * Slides tip frames between a rest height and a target height. awake subscribes OnTip to the tip
 * events, start moves the target, hides the frames and records the rest height in InitY, and OnTip
 * then runs a separate tween for each frame. onDestroy ends the subscription and both tweens.
 */
#include "game/board/ui/common_tip.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ui/adap_screen_util.hpp"

namespace game {

void CommonTip::awake() {
  KorvexEx::Register<EventTipMessage>([this](const EventTipMessage& e) { OnTip(e); }, life_.token());
}

void CommonTip::start() {
  // The template sets its parts after creating the component, so the target moves here.
  if (auto* t = m_TargetPos.get()) {
    auto p = t->anchoredPosition();
    auto move = AdapScreenUtil::Get().TopMove;
    t->setAnchoredPosition({p.x + move.x, p.y + move.y});
  }
  // Both frames rest at the same place; a template that carries only the aim frame rests it there.
  if (auto* f = m_FrameProp.get()) {
    f->setActive(false);
    InitY = f->transform().localPosition().y;
  }
  if (auto* f = m_FrameCommon.get()) {
    f->setActive(false);
    InitY = f->transform().localPosition().y;
  }
}

void CommonTip::onDestroy() {
  life_.cancel();
  _tipTween.kill();
  _propTween.kill();
}

void CommonTip::OnTip(const EventTipMessage& e) {
  // A message of whichever kind, a prop one too, cuts a running ordinary tip short, and its kill
  // callback puts that frame back at rest.
  if (_tipTween.isPlaying()) _tipTween.kill();
  auto* target = m_TargetPos.get();
  // Without a target the frame shows at its rest height and does not travel.
  const float targetY = target ? target->transform().localPosition().y : InitY;
  switch (e.TipStaus) {
    case EventTipMessage::Staus::EAutoKill: {
      auto* f = m_FrameCommon.get();
      if (!f) return;
      f->setActive(true);
      if (auto* t = m_TxtInfoCommon.get()) t->setText(e.Message);
      auto p = f->transform().localPosition();
      f->transform().setLocalPosition({p.x, InitY, 0});
      eng::Handle<eng::GameObject> hf(f);
      const float initY = InitY;
      // Captures a handle and a copy of the height instead of this, so it does nothing once the
      // frame is gone.
      auto reset = [hf, initY] {
        if (auto* o = hf.get()) {
          auto q = o->transform().localPosition();
          o->transform().setLocalPosition({q.x, initY, q.z});
        }
      };
      // In 0.3 s, hold 2 s, out 0.5 s: 2.8 s in all.
      _tipTween = eng::tween::sequence();
      _tipTween.append(eng::tween::localMoveY(f->transform(), targetY, 0.3f).setEase(eng::Ease::OutBack));
      _tipTween.appendInterval(2.0f);
      _tipTween.append(eng::tween::localMoveY(f->transform(), InitY, 0.5f).setEase(eng::Ease::OutQuad));
      _tipTween.onComplete(reset).onKill(reset);
      _tipTween.linkTo(*f);
      break;
    }
    case EventTipMessage::Staus::EStart: {
      auto* f = m_FrameProp.get();
      if (!f) return;
      // A start may arrive while the last stop is still sliding the frame out; two tweens would
      // fight over its height.
      _propTween.kill();
      f->setActive(true);
      if (auto* t = m_TxtInfoProp.get()) t->setText(e.Message);
      auto p = f->transform().localPosition();
      f->transform().setLocalPosition({p.x, InitY, 0});
      _propTween = eng::tween::localMoveY(f->transform(), targetY, 0.3f).setEase(eng::Ease::OutBack);
      break;
    }
    case EventTipMessage::Staus::EStop: {
      auto* f = m_FrameProp.get();
      if (!f) return;
      _propTween.kill();
      // The frame only slides back to rest and stays active.
      _propTween = eng::tween::localMoveY(f->transform(), InitY, 0.3f).setEase(eng::Ease::Linear);
      break;
    }
  }
}

}  // namespace game
