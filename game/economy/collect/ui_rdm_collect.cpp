/*
 * Presents one cash offer and settles it. setOffer stores the offer and picks the free or the
 * advertisement state: a free one is credited by OnClaimClick, the other is held by OnCollectClick
 * and credited by OnAdEvent when the reward comes. Both credit by the offer's UnitId and end in
 * close, which hides the panel, hands over to the subclass's CloseUI and may show an interstitial.
 * Destruction then gives back the hold, resumes the board and may ask for a rating. closing_,
 * hasOffer_ and held_ guard these steps.
 */
#include "game/economy/collect/ui_rdm_collect.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/collect/ui_rdm_complete.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/rate/ui_rate.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/x_prog.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ex/screen_sound.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {

using lookup::service;

using screen_parts::objectAt;
using screen_parts::onClickAt;
using screen_parts::partAt;

// A label missing from the layout is skipped, so the rest of the panel is still filled.
void setText(eng::Transform& root, const char* path, const std::string& text) {
  if (auto* l = partAt<eng::ui::Label>(root, path)) l->setText(text);
}

}  // namespace

IFX* BaseUIRdmCollect::fx() const { return service<IFX>(); }
IEntityManager* BaseUIRdmCollect::entities() const { return service<IEntityManager>(); }

void BaseUIRdmCollect::sound(const char* name) const { lookup::playSound(name); }

void BaseUIRdmCollect::awake() {
  auto& r = transform();
  onClickAt<XScaleButton>(r, "Panel/StateAd/BtnCollect", [this] { OnCollectClick(); });
  onClickAt<XScaleButton>(r, "Panel/StateFree/BtnClaim", [this] { OnClaimClick(); });
  onClickAt<XScaleButton>(r, "Panel/StateAd/BtnNoThanks", [this] { OnNoThanksClick(); });
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnAdEvent(e); }, life_.token());
}

void BaseUIRdmCollect::onMessage(const std::string&, const fw::Args& args) {
  // Without an offer the collect and claim buttons and advertisement events do nothing; "no
  // thanks" still closes the panel.
  if (args.is<FXPanel>(0)) setOffer(args.get<FXPanel>(0));
}

void BaseUIRdmCollect::setOffer(const FXPanel& f) {
  // A new offer may replace one still held. The old hold must be released before _fxPanel is
  // overwritten, since its UnitId is the key.
  if (hasOffer_ && held_)
    if (auto* fxs = fx()) fxs->ReleaseEvent(_fxPanel.UnitId);
  held_ = false;
  _fxPanel = f;
  hasOffer_ = true;
  auto& r = transform();
  if (auto* o = objectAt(r, "Panel/StateAd")) o->setActive(!f.Direct);
  if (auto* o = objectAt(r, "Panel/StateFree")) o->setActive(f.Direct);
  setText(r, "Panel/TxtAmount", GameEx::FormatCash(f.Value, true));

  const float balance = RdmNS::RdmApi::GetCash(f.Currency);
  float target = 0;
  if (auto* e = entities()) {
    // The target is the first listed item with no redeem record. If each has one, or there is no
    // entity manager, it stays 0 and the bar is hidden.
    for (const auto& item : showItems())
      if (!e->Get<game::ShopEntityExecute>().GetRedeem(item.currency, item.name)) {
        target = item.value;
        break;
      }
  }
  if (auto* o = objectAt(r, "Panel/Prog")) {
    o->setActive(target != 0);
    if (target != 0)
      if (auto* prog = o->getComponent<XProg>()) prog->SetProg(balance, target);
  }
  // The tip and _isComplete use the panel's own currency, while the bar above uses the offer's.
  const float own = RdmNS::RdmApi::GetCash(Currency());
  // In whole cents: a balance a float's error below the target is not past it.
  const std::int64_t left = ToCents(target) - ToCents(own);
  // Target 10.00 and balance 9.25 leave 75 cents, so the tip shows 0.75. At 10.50 left is -50: the
  // panel counts as complete and the tip shows 0. Exactly on target is not yet complete.
  _isComplete = left < 0;
  const std::string amount = GameEx::FormatCash(static_cast<double>(std::max<std::int64_t>(0, left)) / 100.0, true);
  setText(r, "Panel/TxtReedeemTip", fmt::format(fmt::runtime(kTargetLan), amount));
}

void BaseUIRdmCollect::start() {
  sound("cash_panel_open");
  if (!direct()) {
    // Hidden at first and brought back by the timer; a direct offer has no advertisement to
    // decline and needs neither step.
    if (auto* o = objectAt(transform(), "Panel/StateAd/BtnNoThanks")) o->setActive(false);
    showNoThanksLater(life_.token()).forget("no-thanks timer");
  }
  // The matching Resume is in each subclass's onDestroy, not in the base class's.
  AppManager::Pause(className());
}

eng::Task<void> BaseUIRdmCollect::showNoThanksLater(eng::CancellationToken token) {
  // Unscaled: the button comes while the game's own clock stands still.
  co_await eng::delay(kNoThanksSeconds, eng::TimeBase::Unscaled, token);
  if (auto* o = objectAt(transform(), "Panel/StateAd/BtnNoThanks")) o->setActive(true);
}

void BaseUIRdmCollect::OnCollectClick() {
  if (closing_ || !hasOffer_) return;
  // From here the offer outlives an advertisement that closes before its reward arrives.
  if (auto* f = fx()) {
    f->HoldEvent(_fxPanel.UnitId);
    held_ = true;
  }
  // Nothing is credited here: the outcome comes back as an ADEvent carrying the same UnitId.
  if (auto* ad = service<IAD>()) ad->ShowRewardAd(_fxPanel.UnitId, false).forget("collect advertisement");
}

void BaseUIRdmCollect::OnClaimClick() {
  if (closing_ || !hasOffer_) return;
  // Credited before closing, while the offer is still at hand.
  if (auto* f = fx()) f->CollectCash(_fxPanel.UnitId);
  close(false).forget("collect popup close");
}

void BaseUIRdmCollect::OnNoThanksClick() {
  if (closing_) return;
  // Turning the offer down is the one path that asks for an interstitial; claimed and rewarded
  // offers close without it.
  close(true).forget("collect popup close");
}

void BaseUIRdmCollect::OnAdEvent(const ADEvent& e) {
  if (closing_ || !hasOffer_) return;
  // A reward given for another unit closes this panel without crediting its offer; a failure of
  // another unit is ignored.
  const bool own = e.UnitID == _fxPanel.UnitId;
  if (e.Status == ADStatus::GIVEN) {
    if (own) {
      auto* f = fx();
      // Asked first because the offer may have gone while the advertisement ran, and then there is
      // nothing for CollectCash to credit.
      if (f && f->HasEvent(_fxPanel.UnitId)) {
        f->CollectCash(_fxPanel.UnitId);
      } else {
        // Nothing left to credit: say so rather than close as if paid.
        eng::Log::warning("{}: the offer {} was already gone when its reward came", className(), _fxPanel.UnitId);
        KorvexEx::Call(EventTipMessage(kNoReward));
      }
    }
    close(false).forget("collect popup close");
  } else if (e.Status == ADStatus::FAIL && own) {
    // The offer stays held, so the player may try again.
    KorvexEx::Call(EventTipMessage(kNoReward));
  }
}

eng::Task<void> BaseUIRdmCollect::close(bool interstitial) {
  closing_ = true;
  // Taken before the wait: the panel may be destroyed during the hide animation, and this copy can
  // still tell.
  const auto token = life_.token();
  co_await CompEx::DoHide(*this);
  // A cancelled token means onDestroy has run, so the sound, the name and CloseUI must not be
  // reached through this object.
  if (token.isCancelled()) co_return;
  sound("cash_panel_close");
  // An owned copy, because the log line below may be written when the panel no longer exists.
  const std::string name = className();
  // The panel goes with CloseUI; nothing of it is touched afterwards.
  CloseUI();
  if (!interstitial) co_return;
  try {
    if (auto* ad = service<IAD>()) ad->ShowInterstitialAD(kInterstitial);
  } catch (const std::exception& ex) {
    eng::Log::error("{}: the interstitial failed: {}", name, ex.what());
  }
}

void BaseUIRdmCollect::onDestroy() {
  life_.cancel();
  // The hold is given back however the panel ends, after a credit as well as after a refusal.
  if (held_)
    if (auto* f = fx()) f->ReleaseEvent(_fxPanel.UnitId);
}

void BaseUIRdmCollect::afterClose(bool pp) {
  auto* e = entities();
  if (!e) return;
  auto& game = e->GameEntityExcute();
  // The rating prompt comes at level 2 and once: the flag is set before the prompt opens, so the
  // next panel to close finds it set. The argument affects the log text alone.
  if (game.GameLevel() != 2 || game.IsFirstClose()) return;
  eng::Log::info("{}", pp ? "pp is first" : "am is first");
  game.SetFirstClose(true);
  if (auto* ui = service<IUI>()) ui->OpenUIAsync<UIRate>().forget("rating prompt");
}

const std::vector<RdmNS::RdmItem>& UIRdmCollectPP::showItems() const { return GameConst::GetShopPPMustShowItems(); }
const std::vector<RdmNS::RdmItem>& UIRdmCollectAM::showItems() const { return GameConst::GetShopAMMustShowItems(); }

void UIRdmCollectPP::CloseUI() {
  // Read into locals before the panel is closed, so the steps after that do not depend on its
  // members.
  const bool complete = IsComplete();
  auto* ui = service<IUI>();
  auto* e = entities();
  if (ui) ui->CloseUI<UIRdmCollectPP>();
  if (!complete || !e) return;
  auto& global = e->Get<game::RdmGlobalEntityExcute>();
  // The record's flag keeps the completion notice from returning each time a panel closes above
  // the target.
  if (global.PPCompleteTip()) return;
  global.SetPPTip(true);
  if (ui) ui->OpenUIAsync<UIRdmCompletePP>().forget("completion notice");
}

// Closing is all it does: a completed target brings no notice for this currency.
void UIRdmCollectAM::CloseUI() {
  if (auto* ui = service<IUI>()) ui->CloseUI<UIRdmCollectAM>();
}

void UIRdmCollectPP::onDestroy() {
  // The base part goes first, ending the listener and timer and releasing the hold before the
  // board resumes and other screens are told.
  BaseUIRdmCollect::onDestroy();
  AppManager::Resume(kClassName);
  if (direct()) {
    if (auto* e = entities()) e->Get<game::RdmGlobalEntityExcute>().SetFirstPP();
    KorvexEx::Call(EventToUIPPGuide{});
  }
  afterClose(true);
}

void UIRdmCollectAM::onDestroy() {
  BaseUIRdmCollect::onDestroy();
  // A direct offer marks this currency's first one as done; unlike the PayPal panel, it sends no
  // guide event.
  if (direct())
    if (auto* e = entities()) e->Get<game::RdmGlobalEntityExcute>().SetFirsAM();
  AppManager::Resume(kClassName);
  afterClose(false);
}

}  // namespace game
