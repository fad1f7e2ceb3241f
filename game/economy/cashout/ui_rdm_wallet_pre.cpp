/*
 * Shows a waiting period and the way to the account entry. start pauses the board, fills the
 * labels and launches countdown, which rewrites the time label until the end is reached or the
 * screen goes. The account button opens the entry screen, whose event leads back to RefreshBtn.
 * life_ covers both the listener and the countdown, so one cancel in onDestroy ends them; the
 * subclasses supply the currency, names, finish time and address.
 */
#include "game/economy/cashout/ui_rdm_wallet_pre.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/entity/record_lookup.hpp"

namespace game {

namespace {

using lookup::service;

using screen_parts::part;

RdmGlobalEntityExcute* global() { return lookup::record<RdmGlobalEntityExcute>(); }

}  // namespace

void BaseRdmWalletPre::awake() {
  auto& r = transform();
  go_BtnReturn = part<XScaleButton>(r, "Panel/BtnReturn");
  go_BtnAccount = part<XScaleButton>(r, "Panel/BtnAccount");
  go_TxtCash = part<eng::ui::Label>(r, "Panel/TxtCash");
  go_TxtTime = part<eng::ui::Label>(r, "Panel/TxtTime");
  go_TxtCashoutTip = part<eng::ui::Label>(r, "Panel/TxtCashoutTip");
  if (auto* b = go_BtnReturn.get()) b->OnClick().add([this] { Close(); });
  if (auto* b = go_BtnAccount.get()) b->OnClick().add([this] { OnAccountClick(); });
  // The event does not say which currency was filled in; RefreshBtn rereads this screen's own
  // address, so one meant for the other changes nothing.
  KorvexEx::RegisterEmpty<EventToUIAccountFilled>([this] { RefreshBtn(); }, life_.token());
}

void BaseRdmWalletPre::start() {
  AppManager::Pause(className());
  paused_ = true;
  auto* fx = service<IFX>();
  // Without the cash service the balance shows as zero.
  if (auto* l = go_TxtCash.get()) l->setText(GameEx::FormatCash(fx ? fx->GetCurrentCash(currency()) : 0.0f, true));
  if (auto* l = go_TxtCashoutTip.get()) {
    // The tip names the first PayPal item as the amount to reach, so it is hidden for the other
    // currency. An empty item list shows zero.
    const bool pp = currency() == "PayPal";
    l->gameObject().setActive(pp);
    if (pp) {
      auto first = RdmNS::RdmApi::GetRdmItemByIndex("PayPal", 0);
      l->setText(fmt::format(fmt::runtime(_lanCollectTargetTip), GameEx::FormatCash(first ? first->value : 0.0f, true)));
    }
  }
  countdown(life_.token()).forget("waiting countdown");
  RefreshBtn();
}

eng::Task<void> BaseRdmWalletPre::countdown(eng::CancellationToken token) {
  // Read once: a finish time changed while the screen is open shows up after it is opened again.
  const std::int64_t end = finishTimeStamp();
  while (!token.isCancelled()) {
    // Worked out anew from the server clock on each pass and not counted down, so late wake-ups do
    // not add up. With end 100, a pass at 97 shows 3; if the next comes at 99 it shows 1.
    const std::int64_t remaining = end - TimeUtil::ServerTimeData()->TimeStamp();
    // Also covers a finish time of 0, which stands for a missing record: the label shows zero and
    // the loop ends.
    if (remaining <= 0) {
      if (auto* l = go_TxtTime.get()) l->setText(TimeUtil::FormatSecToMaohao(0));
      co_return;
    }
    if (auto* l = go_TxtTime.get()) l->setText(TimeUtil::FormatSecToMaohao(remaining));
    co_await eng::delay(1.0, eng::TimeBase::Real, token);
  }
}

// An empty address gives the subclass's invitation to fill one in, any other "Rebind".
void BaseRdmWalletPre::RefreshBtn() {
  auto* b = go_BtnAccount.get();
  if (!b) return;
  GameEx::SetTitle_TM(b->transform(), storedEmail().empty() ? fillTitle() : "Rebind");
}

void BaseRdmWalletPre::OnAccountClick() {
  auto* ui = service<IUI>();
  if (!ui) return;
  try {
    ui->OpenUI(accountScreen(), nullptr, fw::Args::of(std::string(className())));
  } catch (const std::exception& ex) {
    eng::Log::error("{} did not open: {}", accountScreen(), ex.what());
  }
}

void BaseRdmWalletPre::onDestroy() {
  life_.cancel();
  // paused_ keeps a screen destroyed before start from resuming a pause it never made.
  if (paused_) AppManager::Resume(className());
  paused_ = false;
}

std::int64_t UIRdmWalletPrePP::finishTimeStamp() const {
  auto* g = global();
  return g ? g->WalletPpPreFinishTimeStamp() : 0;
}
std::int64_t UIRdmWalletPreAM::finishTimeStamp() const {
  auto* g = global();
  return g ? g->WalletAmPreFinishTimeStamp() : 0;
}
std::string UIRdmWalletPrePP::storedEmail() const {
  auto* g = global();
  return g && g->PPEmail() ? *g->PPEmail() : std::string();
}
std::string UIRdmWalletPreAM::storedEmail() const {
  auto* g = global();
  return g && g->AMEmail() ? *g->AMEmail() : std::string();
}

}  // namespace game
