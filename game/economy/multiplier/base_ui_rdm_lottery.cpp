/*
 * Runs a popup that multiplies a cash offer by the factor a wheel lands on. OnMessage stores the
 * offer, a collect button starts the single spin, and the wheel's callback brings the factor to
 * OnLotteryHandler. A Direct offer is credited at once; otherwise the factor waits in _multi until
 * the advertisement reports GIVEN for the same unit id. closing_ is the shared latch that makes a
 * late spin result, reward or grace timer do nothing, and held_ records a hold on the offer that
 * has to be released before the popup is gone.
 */
#include "game/economy/multiplier/base_ui_rdm_lottery.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery_entry.hpp"
#include "game/economy/multiplier/scroll_to_draw.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ex/screen_sound.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {

using lookup::playSound;
using lookup::service;

using screen_parts::objectAt;
using screen_parts::partAt;

void setActive(eng::Transform& root, const char* path, bool on) {
  if (auto* o = objectAt(root, path)) o->setActive(on);
}

}  // namespace

// Looked up anew on each call and null when the part is not there, so callers test it.
RolvoRdmLotteryEntry* BaseUIRdmLottery::entry() const {
  return partAt<RolvoRdmLotteryEntry>(transform(), kWheelEntry);
}

void BaseUIRdmLottery::awake() {
  auto& r = transform();
  if (auto* b = partAt<XScaleButton>(r, kBtnCollect)) b->OnClick().add([this] { OnCollectClick(); });
  if (auto* b = partAt<XScaleButton>(r, kBtnFreeCollect)) b->OnClick().add([this] { OnFreeCollectClick(); });
  if (auto* b = partAt<XScaleButton>(r, kBtnNoThanks)) b->OnClick().add([this] { OnNoThanksClick(); });
  if (auto* e = entry()) {
    e->LotteryCompleted = [this](float factor) { OnLotteryHandler(factor); };
    e->LotteryPreCompleted = [this] { OnPreLotteryCompleted(); };
  }
}

void BaseUIRdmLottery::start() {
  playSound("ui_pop_open");
  AppManager::Pause(kPauseName);
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnRewardHandler(e); }, life_.token());
  auto& r = transform();
  setActive(r, kBtnNoThanks, false);
  setActive(r, kFrameNormal, true);
  setActive(r, kFrameSelected, false);
}

void BaseUIRdmLottery::onMessage(const std::string&, const fw::Args& args) { OnMessage(args); }

void BaseUIRdmLottery::OnMessage(const fw::Args& args) {
  if (!args.is<FXPanel>(0)) return;
  _fxPanel = args.get<FXPanel>(0);
  hasOffer_ = true;
  auto& r = transform();
  // Exactly one of the two collect buttons is switched on: a Direct offer needs no advertisement,
  // and only the other kind gets the delayed no-thanks button.
  setActive(r, kBtnFreeCollect, _fxPanel.Direct);
  setActive(r, kBtnCollect, !_fxPanel.Direct);
  if (!_fxPanel.Direct) showNoThanksLater(life_.token()).forget("no-thanks timer");
  if (auto* l = partAt<eng::ui::Label>(r, kTxtNumAd)) l->setText(GameEx::FormatCash(_fxPanel.Value, false));
}

eng::Task<void> BaseUIRdmLottery::showNoThanksLater(eng::CancellationToken token) {
  // Unscaled, as the plain collect popups: the button comes while the game's clock stands still.
  co_await eng::delay(kNoThanksSeconds, eng::TimeBase::Unscaled, token);
  setActive(transform(), kBtnNoThanks, true);
}

void BaseUIRdmLottery::OnFreeCollectClick() { GotoLottery(); }

// Readiness is tested before the spin, because the advertisement is requested only after the wheel
// has stopped and the factor is known.
void BaseUIRdmLottery::OnCollectClick() {
  auto* ad = service<IAD>();
  if (ad && ad->IsRewardReady())
    GotoLottery();
  else
    KorvexEx::Call(EventTipMessage());
}

void BaseUIRdmLottery::GotoLottery() {
  // One spin per popup: _hasLottery stays set once the wheel has started, so a second tap cannot
  // draw another factor.
  if (_hasLottery || closing_ || !hasOffer_) return;
  auto& r = transform();
  if (auto* b = partAt<XScaleButton>(r, kBtnCollect)) b->SetInteractable(false);
  if (_fxPanel.Direct)
    if (auto* b = partAt<XScaleButton>(r, kBtnFreeCollect)) b->SetInteractable(false);
  _hasLottery = true;
  if (auto* e = entry()) e->Lottery();
}

void BaseUIRdmLottery::OnPreLotteryCompleted() {
  auto& r = transform();
  setActive(r, kFrameNormal, false);
  setActive(r, kFrameSelected, true);
}

void BaseUIRdmLottery::OnLotteryHandler(float factor) {
  // OnNoThanksClick does not wait for a running spin, so the wheel may finish after closing has
  // begun; its factor is then dropped.
  if (closing_ || !hasOffer_) return;
  if (_fxPanel.Direct) {
    if (auto* f = service<IFX>()) f->CollectCash(_fxPanel.UnitId, factor);
    CloseSelf();
    return;
  }
  _multi = factor;
  // Set before the request goes out, since OnRewardHandler ignores advertisement events until
  // then.
  adRequested_ = true;
  // Kept through a close that comes before its reward; let go once the popup is done with it.
  if (auto* f = service<IFX>()) {
    f->HoldEvent(_fxPanel.UnitId);
    held_ = true;
  }
  requestReward(life_.token()).forget("multiplier advertisement");
}

eng::Task<void> BaseUIRdmLottery::requestReward(eng::CancellationToken token) {
  auto* ad = service<IAD>();
  const bool shown = ad ? co_await ad->ShowRewardAd(_fxPanel.UnitId, false) : false;
  // The token is the coroutine's own copy and is tested first, so closing_ is not read after the
  // popup's teardown has cancelled it.
  if (token.isCancelled() || closing_) co_return;
  // None became ready: the advertisement service has said so; a stopped wheel with no way on
  // would be a dead popup.
  if (!shown) {
    release();
    closeOnce();
  }
}

void BaseUIRdmLottery::OnRewardHandler(const ADEvent& e) {
  if (closing_ || !adRequested_ || e.UnitID != _fxPanel.UnitId) return;
  // A reward counts even after CLOSE while the grace wait is still running: paying sets closing_,
  // and the waiting coroutine then ends without cancelling the offer.
  if (e.Status == ADStatus::GIVEN) {
    auto* f = service<IFX>();
    if (f && f->HasEvent(_fxPanel.UnitId)) {
      f->CollectCash(_fxPanel.UnitId, _multi);
    } else {
      eng::Log::warning("{}: the offer {} was already gone when its reward came", kPauseName, _fxPanel.UnitId);
      KorvexEx::Call(EventTipMessage(kNoReward));
    }
    release();
    closeOnce();
  } else if ((e.Status == ADStatus::CLOSE || e.Status == ADStatus::FAIL) && !adEnded_) {
    // One wait is enough; CLOSE followed by FAIL would otherwise start two.
    adEnded_ = true;
    awaitLateReward(life_.token()).forget("multiplier reward wait");
  }
}

eng::Task<void> BaseUIRdmLottery::awaitLateReward(eng::CancellationToken token) {
  co_await eng::delay(kRewardGraceSeconds, eng::TimeBase::Unscaled, token);
  if (!closing_) endWithoutReward();
}

void BaseUIRdmLottery::endWithoutReward() {
  // The offer goes as it would have without the hold: nothing is credited for it later.
  release();
  if (auto* f = service<IFX>()) f->CancelEvent(_fxPanel.UnitId);
  KorvexEx::Call(EventTipMessage(kNoReward));
  closeOnce();
}

void BaseUIRdmLottery::OnNoThanksClick() {
  if (closing_) return;
  if (auto* ad = service<IAD>()) ad->ShowInterstitialAD(kInterstitial);
  closeOnce();
}

// Keeps the close steps and their sound from running twice. CloseSelf has no such test, so a
// caller that goes to it directly must check closing_ first, as OnLotteryHandler does.
void BaseUIRdmLottery::closeOnce() {
  if (closing_) return;
  closing_ = true;
  CloseSelf();
}

void BaseUIRdmLottery::CloseSelf() {
  closing_ = true;
  playSound("ui_pop_close");
}

// held_ lets this be called repeatedly with one release at most, so the endings can call it and
// onDestroy still covers a popup dismissed while its advertisement was pending.
void BaseUIRdmLottery::release() {
  if (!held_) return;
  held_ = false;
  if (auto* f = service<IFX>()) f->ReleaseEvent(_fxPanel.UnitId);
}

void BaseUIRdmLottery::onDestroy() {
  life_.cancel();
  release();
  AppManager::Resume(kPauseName);
}

void BaseUIRdmLottery::ShowLotNumbers() {
  _lotteryIndex = engine().random().range(0, 3);
  if (auto* strip = partAt<ScrollToDraw>(transform(), kLotNumbers)) strip->SetLotteryIndex(_lotteryIndex);
}

// An independent draw: it neither reads nor changes _lotteryIndex.
int BaseUIRdmLottery::GetMultiIndex() { return engine().random().range(0, 3); }

void BaseUIRdmLottery::AddItems() {
  // Items go in as 0 to 8, in order; without the wheel nothing is inserted.
  if (auto* wheel = partAt<RolvoRdmLottery>(transform(), kWheel))
    for (int i = 0; i < 9; ++i) wheel->insertItem(i);
}

// Names its own type for CloseUI, then runs the base step, which sets closing_ and plays the
// sound.
void UIRdmLotteryDD::CloseSelf() {
  if (auto* ui = service<IUI>()) ui->CloseUI<UIRdmLotteryDD>();
  BaseUIRdmLottery::CloseSelf();
}

}  // namespace game
