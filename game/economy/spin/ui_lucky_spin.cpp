/*
 * Runs the wheel screen from click to payout. A free click or a watched video starts spin(), which
 * counts the spin, draws its result, turns the wheel and only then sends the cash event.
 * spinning_, queued_ and owed_ tell the click, the video event and the closing screen what is
 * still due, so a new path that starts or ends a spin must keep all three in step. awake() has to
 * run before start(), because the button refresh reads canSpin_. Money and ticket events come back
 * here as coin flights and new balance texts.
 */
#include "game/economy/spin/ui_lucky_spin.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/shell/ui/i_reward_anim.hpp"
#include "game/shell/ui/x_prog.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/entity/record_lookup.hpp"
#include "game/shell/ex/screen_sound.hpp"
#include "game/shell/time/server_now.hpp"

namespace game {

namespace {

using lookup::playSound;
using lookup::service;

SpinEntityExecute* spinRecord() { return lookup::record<SpinEntityExecute>(); }

// The list holds the spin counts whose gift was claimed, for example 4 and 12.
bool taken(SpinEntityExecute& s, int times) {
  const auto& g = s.GainOtherReward();
  return std::find(g.begin(), g.end(), times) != g.end();
}

}  // namespace

// Six of the ten draws (0 to 5) stop at the base turn, and 6 to 9 stop one segment further. With 8
// segments a segment is 45 degrees, so draw 7 gives 1845 and draw 3 gives 1800.
UILuckySpin::Result UILuckySpin::ResultOf(int draw, float segmentAngle) {
  if (draw > 5) return {kBaseTurn + segmentAngle, "Amazon", "WheelAM"};
  return {kBaseTurn, "PayPal", "WheelPP"};
}

// Paths are relative to the Panel child; a missing object gives null, which callers have to test.
eng::GameObject* UILuckySpin::part(const char* name) const {
  auto* t = transform().find(std::string("Panel/") + name);
  return t ? &t->gameObject() : nullptr;
}

void UILuckySpin::awake() {
  if (auto* o = part("go_BtnReturn"))
    if (auto* b = o->getComponent<XScaleButton>()) b->OnClick().add([this] { Close(); });
  if (auto* o = part("go_BtnSpin"))
    if (auto* b = o->getComponent<XScaleButton>()) b->OnClick().add([this] { OnSpinClick(); });
  // The handlers capture this, so they are registered with the token that onDestroy() cancels.
  const auto token = life_.token();
  KorvexEx::Register<FXMoney>([this](const FXMoney& m) { OnMoney(m); }, token);
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnAdEvent(e); }, token);
  KorvexEx::Register<EventToUIResReward>([this](const EventToUIResReward& e) { OnResReward(e); }, token);
  // A wheel without segments has no angle to stop at: it is refused rather than turned.
  auto* items = part("go_GroupSpin/go_GroupItems");
  const std::size_t segments = items ? items->transform().childCount() : 0;
  canSpin_ = segments > 0;
  if (canSpin_)
    segmentAngle_ = 360.0f / static_cast<float>(segments);
  else
    eng::Log::error("UILuckySpin: the wheel has no segments; it cannot spin");
}

void UILuckySpin::start() {
  if (auto* anim = service<IRewardAnim>()) anim->SetTopUI(kClassName);
  AppManager::Pause<UILuckySpin>();
  // Lets onDestroy() resume the board only if start() has paused it.
  held_ = true;
  refreshBalances();
  refreshProg();
  refreshSpinButton();
  refreshMilestones();
}

void UILuckySpin::onDestroy() {
  // Cancelled before the spins are settled, so a spin() that resumes afterwards leaves without
  // sending a result that settleSpins() has already sent.
  life_.cancel();
  settleSpins();
  for (auto& s : shakes_) s.kill();
  pop_.kill();
  if (auto* anim = service<IRewardAnim>()) anim->RemoveTopUI(kClassName);
  if (held_) AppManager::Resume<UILuckySpin>();
  held_ = false;
}

void UILuckySpin::refreshBalances() {
  if (auto* o = part("go_DiamondInfo"))
    if (auto* l = o->getComponent<XLabel>())
      if (auto* t = l->Title.get()) t->setText(GameEx::FormatCash(RdmNS::RdmApi::GetCash("Amazon"), true));
  if (auto* o = part("go_PPInfo"))
    if (auto* l = o->getComponent<XLabel>())
      if (auto* t = l->Title.get()) t->setText(GameEx::FormatCash(RdmNS::RdmApi::GetCash("PayPal"), true));
}

void UILuckySpin::refreshProg() {
  auto* s = spinRecord();
  if (!s) return;
  if (auto* o = part("go_Prog"))
    if (auto* p = o->getComponent<XProg>()) p->SetProg(static_cast<float>(s->SpinTimes()), kMaxSpinTimes);
}

// Chooses between the free look and the video look. OnSpinClick() reads the icon's active state
// back, so what is set here also decides what the next click does.
void UILuckySpin::refreshSpinButton() {
  auto* s = spinRecord();
  if (!s) return;
  const bool need = s->IsNeedAd(ServerNowOrDevice());
  auto* btn = part("go_BtnSpin");
  if (btn && btn->transform().childCount() > 0) btn->transform().child(0)->gameObject().setActive(!need);
  if (auto* ad = part("go_BtnSpin/go_iconad")) ad->setActive(need);
  if (btn && !canSpin_) CompEx::SetEnable(*btn, false);
}

void UILuckySpin::OnSpinClick() {
  auto* s = spinRecord();
  if (!s || !canSpin_ || spinning_) return;
  auto* ad = part("go_BtnSpin/go_iconad");
  if (ad && ad->activeSelf()) {
    // The click only asks for the video; the spin itself starts in OnAdEvent() once the reward is
    // given.
    if (auto* a = service<IAD>()) a->ShowRewardAd(kPlacement, false).forget("spin advertisement");
    return;
  }
  // Stamped before the turn, so closing the screen while the wheel moves cannot leave the free
  // spin unrecorded.
  s->UpdateFreeTimeStamp(ServerNowOrDevice());
  spin(life_.token()).forget("lucky spin");
}

void UILuckySpin::OnAdEvent(const ADEvent& e) {
  if (e.Status != ADStatus::GIVEN || e.UnitID != kPlacement || !canSpin_) return;
  // The video was watched: a spin that cannot run now runs after the current one.
  if (spinning_) {
    ++queued_;
    return;
  }
  spin(life_.token()).forget("lucky spin");
}

// Shared by spin() and settleSpins(), so a spin without the wheel is counted and drawn by the same
// rule.
UILuckySpin::Result UILuckySpin::beginSpin(SpinEntityExecute& record) {
  record.SpinOnce();
  return ResultOf(eng::Engine::get().random().range(0, 10), segmentAngle_);
}

void UILuckySpin::sendEvent(const Result& result) {
  if (auto* fx = service<IFX>()) fx->SendEvent(result.currency, result.event);
}

void UILuckySpin::settleSpins() {
  if (owed_) {
    const Result result = *owed_;
    // Cleared before sending, so a nested call finds nothing left to send. Closing in mid-turn
    // with queued_ at 2 sends three events: this one and two fresh draws.
    owed_.reset();
    sendEvent(result);
  }
  // A watched video is a spin owed: the draw decides it, the wheel only shows it.
  auto* s = spinRecord();
  for (; queued_ > 0 && s && canSpin_; --queued_) sendEvent(beginSpin(*s));
  queued_ = 0;
  spinning_ = false;
}

// The token is taken by value and lives in the coroutine's frame, so it can still be read after
// the screen is gone.
eng::Task<void> UILuckySpin::spin(eng::CancellationToken token) {
  spinning_ = true;
  auto* btn = part("go_BtnSpin");
  auto* wheel = part("go_GroupSpin");
  for (;;) {
    auto* s = spinRecord();
    if (!s || !wheel) break;
    if (btn) CompEx::SetEnable(*btn, false);
    const Result result = beginSpin(*s);
    // Stored before the wait, because onDestroy() may have to pay this result.
    owed_ = result;
    playSound("spin_rota");
    // From within one turn, so every spin turns the same way by the same amount.
    auto& t = wheel->transform();
    // After a stop at -1845 this gives -45, which looks the same. Going from -1845 straight to
    // -1800 would turn the wheel back by 45 degrees instead of round again.
    t.setLocalRotation(std::fmod(t.localRotation(), 360.0f));
    auto turn = eng::tween::localRotate(t, -result.target, kSpinSeconds).setEase(eng::Ease::OutExpo);
    turn.linkTo(*wheel);
    // A close during the turn kills the tween and ends this routine here; the close sends the event.
    co_await turn.awaitCompletion();
    if (token.isCancelled()) co_return;
    owed_.reset();
    sendEvent(result);
    // Checked again in case a handler of the event closed the screen; nothing below may touch it
    // then.
    if (token.isCancelled()) co_return;
    refreshSpinButton();
    refreshProg();
    refreshMilestones();
    if (btn) CompEx::SetEnable(*btn, true);
    if (queued_ <= 0) break;
    --queued_;
  }
  spinning_ = false;
}

void UILuckySpin::refreshMilestones() {
  auto* s = spinRecord();
  if (!s) return;
  int times = s->SpinTimes();
  // A round ends only with 12 spins and all three gifts claimed. With 12 spins and two gifts
  // claimed the count stays, so the last gift can still be taken.
  if (times > kMaxSpinTimes - 1 && s->GainOtherReward().size() > 2) {
    s->ClearTimes();
    times = 0;
    refreshProg();
  }
  for (std::size_t i = 0; i < kMilestones.size(); ++i) {
    const auto& m = kMilestones[i];
    auto* o = part(m.button);
    if (!o) continue;
    auto& shake = shakes_[i];
    auto* b = o->getComponent<XScaleButton>();
    if (taken(*s, m.times)) {
      shake.kill();
      o->transform().setLocalRotation(0);
      CompEx::SetEnable(*o, false);
    } else if (times >= m.times) {
      // A running shake is left alone, so a refresh does not restart it.
      if (!shake.isActive() || !shake.isPlaying()) {
        o->transform().setLocalRotation(0);
        shake = eng::tween::punchRotation(o->transform(), 20, 1.0f, {.vibrato = 10, .elasticity = 1});
        shake.setDelay(0.6f).setLoops(-1, eng::LoopType::Yoyo).linkTo(*o);
      }
      CompEx::SetEnable(*o, true);
      if (b) {
        // This method runs after every finished turn, so without clearing, one click would call
        // the handler several times.
        b->OnClick().clear();
        const int count = m.times;
        b->OnClick().add([this, count] { OnMilestoneClick(count); });
      }
    } else {
      shake.kill();
      o->transform().setLocalRotation(0);
      // A gift not yet reached stays clickable; OnMilestoneClick() turns the click down.
      CompEx::SetEnable(*o, true);
      if (b) {
        b->OnClick().clear();
        const int count = m.times;
        b->OnClick().add([this, count] { OnMilestoneClick(count); });
      }
    }
  }
}

void UILuckySpin::OnMilestoneClick(int times) {
  auto* s = spinRecord();
  if (!s || taken(*s, times) || s->SpinTimes() <= times - 1) return;
  // Recorded before the gift is given, so a repeated click finds it taken.
  s->SureGainOtherReward(times);
  giveMilestone(times);
  // Claiming the third gift at 12 spins starts the new round here.
  refreshMilestones();
}

void UILuckySpin::giveMilestone(int times) {
  if (times == 4) {
    if (auto* e = service<IEntityManager>()) e->Get<RdmGlobalEntityExcute>().AddTick();
    // Comes back to OnResReward(), which only shows the flight; the ticket is added above.
    KorvexEx::Call(EventToUIResReward("Tick", 1));
  } else if (auto* fx = service<IFX>()) {
    if (times == 8)
      fx->SendEvent("Amazon", "SpinAM1");
    else
      fx->SendEvent("PayPal", "SpinPP1");
  }
}

void UILuckySpin::popIcon(XLabel& label) {
  auto* icon = label.Icon.get();
  if (!icon) return;
  // Coins can land in quick succession, so the old pop is stopped and the scale reset before a new
  // one starts.
  pop_.kill();
  auto& t = icon->transform();
  t.setLocalScale({1, 1, 1});
  auto seq = eng::tween::sequence();
  seq.append(eng::tween::scale(t, 1.4f, 0.05f)).append(eng::tween::scale(t, 1.0f, 0.05f));
  seq.linkTo(icon->gameObject());
  pop_ = seq;
}

void UILuckySpin::OnMoney(const FXMoney& money) {
  if (money.Money > 0 && (money.Currency == "PayPal" || money.Currency == "Amazon")) {
    const bool pp = money.Currency == "PayPal";
    auto* o = part(pp ? "go_PPInfo" : "go_DiamondInfo");
    auto* l = o ? o->getComponent<XLabel>() : nullptr;
    auto* anim = service<IRewardAnim>();
    if (l && l->Icon.get() && anim) {
      // The callback runs later, when the label may be gone, so it holds a handle and not the
      // pointer.
      eng::Handle<XLabel> target(l);
      const auto to = l->Icon->transform().position();
      // The fraction is cut and one added: 2.75 flies 3 coins and 0.3 still flies one.
      anim->PlayCircleAnim({0, 0, 0}, to, static_cast<int>(money.Money) + 1, pp ? ERewardAnimIndex::EPP : ERewardAnimIndex::EDA,
                           [this, target](int) {
                             if (auto* x = target.get()) popIcon(*x);
                           },
                           life_.token());
    }
  }
  refreshBalances();
}

void UILuckySpin::OnResReward(const EventToUIResReward& e) {
  if (e.ResName != "Tick" || e.RewardCount <= 0) return;
  auto* o = part("go_PPInfo");
  auto* l = o ? o->getComponent<XLabel>() : nullptr;
  auto* anim = service<IRewardAnim>();
  if (!l || !l->Icon.get() || !anim) return;
  anim->PlayCircleAnim({0, 0, 0}, l->Icon->transform().position(), e.RewardCount, ERewardAnimIndex::ETick,
                       [](int) { playSound("pp_fly"); }, life_.token());
}

}  // namespace game
