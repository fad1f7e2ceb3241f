/*
 * Runs the cash-out screen from opening to the answer of its request. The open message may bring
 * an item; without one, start builds an item from the whole balance, or sends the player to the
 * shop when there is nothing to offer. A press on the cash-out button passes a chain of checks,
 * locks the button and sends the request. The success callback writes the order and the ticket to
 * the records first and turns to the screen afterwards, because the screen may be gone by then.
 * The PayPal and Amazon classes supply the e-mail, the offer flag and the account screen.
 */
#include "game/economy/cashout/ui_rdm_cashout.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "framework/ui/ui_kit.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/cashout/ui_rdm_account.hpp"
#include "game/economy/cashout/ui_rdm_coupon_tip.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/redeem/rdm_util.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/entity/record_lookup.hpp"
#include "game/shell/ex/screen_sound.hpp"

namespace game {

namespace {

using lookup::playSound;
using lookup::service;

using screen_parts::part;

RdmGlobalEntityExcute* global() { return lookup::record<RdmGlobalEntityExcute>(); }

void loading(bool on) {
  EventToUIActiveLoading e;
  e.Active = on;
  KorvexEx::Call(e);
}

// An exception from OpenUI is logged and goes no further, so callers such as closeToShop and
// OnCashoutClick carry on as if the screen had opened. Without the UI service the call does
// nothing.
void openByName(const char* name, const fw::Args& args = {}) {
  auto* ui = service<IUI>();
  if (!ui) return;
  try {
    ui->OpenUI(name, nullptr, args);
  } catch (const std::exception& ex) {
    eng::Log::error("{} did not open: {}", name, ex.what());
  }
}

// The server has accepted the cash-out and paid: the order and the ticket are recorded whatever
// became of the screen meanwhile.
void recordRedeem(const RdmNS::RdmItem& item) {
  auto* e = service<IEntityManager>();
  if (!e) return;
  // One reading of the server clock serves the whole record: the order's condition time, the
  // pending check and AddRedeem must agree on the same moment.
  const std::int64_t now = TimeUtil::ServerTimeData()->TimeStamp();
  auto order = std::make_shared<RedeemData>();
  order->RedeemCashAmount = item.value;
  order->ItemName = item.name;
  order->ExchangeTicksCondi = now + RedeemData::kCondiSeconds;
  auto& shop = e->Get<ShopEntityExecute>();
  // A pending order of the item was refused before the request went; one that appeared since is
  // replaced, since this order is the one the server holds.
  if (shop.IsPending(item.currency, item.name, now)) shop.Entity.redeemDatas.erase(ShopEntityExecute::GetKey(item.currency, item.name));
  shop.AddRedeem(item.currency, order, now);
  eng::Log::info("ARdmReward Currency PP: {}, AM : {}", RdmNS::RdmApi::GetCash("PayPal"), RdmNS::RdmApi::GetCash("Amazon"));
  // The ticket is spent here, in the success path, so a request that fails costs the player none.
  e->Get<RdmGlobalEntityExcute>().SubTick();
}

// Every accepted cash-out of a currency uses up its one whole-balance offer.
void useWholeBalanceOffer(const std::string& currency) {
  auto* g = global();
  if (!g) return;
  if (currency == "PayPal") g->SetUsedCashoutPPAll();
  if (currency == "Amazon") g->SetUsedCashoutAMAll();
}

}  // namespace

void BaseRdmCashout::awake() {
  auto& r = transform();
  go_BtnReturn = part<XScaleButton>(r, "Panel/BtnReturn");
  go_BtnCashout = part<XScaleButton>(r, "Panel/BtnCashout");
  go_BtnRebind = part<XScaleButton>(r, "Panel/BtnRebind");
  go_TxtCash = part<eng::ui::Label>(r, "Panel/TxtCash");
  go_TxtEmail = part<eng::ui::Label>(r, "Panel/TxtEmail");
  go_TxtCurCondi = part<eng::ui::Label>(r, "Panel/TxtCurCondi");
  if (auto* b = go_BtnReturn.get()) b->OnClick().add([this] { close(false); });
  if (auto* b = go_BtnCashout.get()) b->OnClick().add([this] { OnCashoutClick(); });
  if (auto* b = go_BtnRebind.get()) b->OnClick().add([this] { OnRebindClick(); });
  // The subscription is tied to life_, which onDestroy cancels, so an account event cannot call
  // into a destroyed screen. It refreshes the e-mail after the player fills in the account screen
  // opened from here.
  KorvexEx::RegisterEmpty<EventToUIAccountFilled>([this] { OnAccountHandler(); }, life_.token());
}

void BaseRdmCashout::onMessage(const std::string& name, const fw::Args& args) {
  // The close message reaches the screen too: it is no second opening.
  if (name != fw::UIKit::kOpenMessage) return;
  playSound("ui_pop_open");
  // An opening without an item is valid: _item stays empty, and start takes that as a request to
  // cash out the whole balance.
  if (args.is<RdmNS::RdmItem>(0)) _item = args.get<RdmNS::RdmItem>(0);
}

void BaseRdmCashout::start() {
  if (!_item && !wholeBalanceUsed()) {
    const float balance = RdmNS::RdmApi::GetCash(currency());
    // Nothing to cash out at a zero balance.
    if (ToCents(balance) > 0) _item = GameConst::CreateRedeemAllItemInfo(currency(), balance);
  }
  // The pause comes before the check for an item, so even the detour to the shop has taken it, and
  // onDestroy gives it back through paused_.
  AppManager::Pause(kClassName);
  paused_ = true;
  if (!_item) {
    // Opened for the whole balance after that offer was used (or with nothing to offer): the shop
    // lists what can be cashed out instead.
    eng::Log::warning("{}: nothing to cash out; the shop opens instead", currency());
    closeToShop();
    return;
  }
  sharedStart();
}

// Needs a filled _item, which start has made sure of. The balance line comes from a virtual method
// and is known only at run time, hence fmt::runtime; its {0} receives the formatted balance, while
// TxtCash shows the amount of the item.
void BaseRdmCashout::sharedStart() {
  RefreshEmail(Email());
  if (auto* l = go_TxtCurCondi.get())
    l->setText(fmt::format(fmt::runtime(BalanceLine()), GameEx::FormatCash(RdmNS::RdmApi::GetCash(_item->currency), true)));
  if (auto* l = go_TxtCash.get()) l->setText(GameEx::FormatCash(_item->value, true));
}

void BaseRdmCashout::closeToShop() {
  close(false);
  openByName(shopName());
}

// The shared flag drops first, so a request still under way finds the screen closed when its
// answer comes. A screen destroyed before start has paused_ false and does not release a pause it
// never took.
void BaseRdmCashout::onDestroy() {
  *alive_ = false;
  life_.cancel();
  if (paused_) AppManager::Resume(kClassName);
  paused_ = false;
}

void BaseRdmCashout::close(bool withSound) {
  if (closing_) return;
  closing_ = true;
  if (withSound) playSound("ui_pop_close");
  Close();
}

void BaseRdmCashout::RefreshEmail(const std::string& email) {
  if (auto* l = go_TxtEmail.get()) l->setText(email);
}

void BaseRdmCashout::OnAccountHandler() { RefreshEmail(Email()); }

// Unlocks the button after a failed request so that the player can try again. The success path
// closes the screen instead and leaves the button disabled.
void BaseRdmCashout::endSubmit() {
  submitting_ = false;
  if (auto* b = go_BtnCashout.get()) b->SetInteractable(true);
}

void BaseRdmCashout::OnCashoutClick() {
  if (submitting_ || closing_ || !_item) return;
  auto* g = global();
  if (!g) return;
  // The ticket is checked before the account and the amount, so a player without one is sent to
  // the coupon tip and not asked for an e-mail first.
  if (g->RedeemTickCount() <= 0) {
    openByName(UIRdmCouponTip::kClassName);
    return;
  }
  const std::string email = Email();
  if (email.empty()) {
    OpenAccount();
    return;
  }
  // A copy, since the success callback needs the currency, the name and the value even after the
  // screen and its _item are gone.
  const RdmNS::RdmItem item = *_item;
  // In whole cents, before anything leaves the device: nothing worth 0, nothing above the balance.
  if (ToCents(item.value) <= 0 || !Affords(RdmNS::RdmApi::GetCash(item.currency), item.value)) {
    KorvexEx::Call(EventTipMessage().SetNotEnoughMoney());
    return;
  }
  auto* e = service<IEntityManager>();
  const std::int64_t now = TimeUtil::ServerTimeData()->TimeStamp();
  if (e && e->Get<ShopEntityExecute>().IsPending(item.currency, item.name, now)) {
    KorvexEx::Call(EventTipMessage(kOrderPending));
    return;
  }
  if (e && e->Get<ShopEntityExecute>().IsDelivered(item.currency, item.name, now)) {
    KorvexEx::Call(EventTipMessage(kOrderDelivered));
    return;
  }
  // The flag is set before the request leaves: it stops a second press by itself, even if the
  // button handle is empty and nothing can be greyed out.
  submitting_ = true;
  if (auto* b = go_BtnCashout.get()) b->SetInteractable(false);
  loading(true);
  // The callbacks hold the flag weakly. A lock that fails means the screen object is gone; a lock
  // that succeeds with false means onDestroy has run.
  std::weak_ptr<bool> alive = alive_;
  RdmNS::RdmApi::SendReviewByItem(
      email, email, item,
      [this, alive, item](const std::string&, std::int32_t) {
        recordRedeem(item);
        auto a = alive.lock();
        const bool open = a && *a;
        if (open)
          RedeemSucDb();
        else
          useWholeBalanceOffer(item.currency);
        KorvexEx::Call(EventTipMessage(std::string(kSubmitted) + item.name));
        loading(false);
        KorvexEx::Call(FXMoney(item.currency, 0));
        KorvexEx::Call(EventRedeemOneItem{item.name});
        // The flag is read again because a listener of the events just sent may have destroyed the
        // screen. The earlier result is tested first, so an empty pointer is never dereferenced.
        if (!open || !*a) return;
        submitting_ = false;
        close(true);
      },
      [this, alive](std::int64_t code, const std::string& message) {
        // The failure is reported even when the screen is gone; unlocking the button is what needs
        // a live screen.
        RdmUtil::OnFailHandler(code, message);
        auto a = alive.lock();
        if (!a || !*a) return;
        endSubmit();
      });
}

// A missing record and an unset address both give an empty string, which OnCashoutClick answers by
// opening the account screen.
std::string UIRdmCashoutPP::Email() const {
  auto* g = global();
  return g && g->PPEmail() ? *g->PPEmail() : std::string();
}
std::string UIRdmCashoutAM::Email() const {
  auto* g = global();
  return g && g->AMEmail() ? *g->AMEmail() : std::string();
}
// Without the record the offer counts as used, so start does not build a whole-balance item whose
// use could not be stored.
bool UIRdmCashoutPP::wholeBalanceUsed() const {
  auto* g = global();
  return !g || g->IsUsedCashoutAllPP();
}
bool UIRdmCashoutAM::wholeBalanceUsed() const {
  auto* g = global();
  return !g || g->IsUsedCashoutAllAM();
}
void UIRdmCashoutPP::RedeemSucDb() {
  if (auto* g = global()) g->SetUsedCashoutPPAll();
}
void UIRdmCashoutAM::RedeemSucDb() {
  if (auto* g = global()) g->SetUsedCashoutAMAll();
}
void UIRdmCashoutPP::OpenAccount() { openByName(UIRdmAccountPP::kClassName); }
void UIRdmCashoutAM::OpenAccount() { openByName(UIRdmAccountAM::kClassName); }

}  // namespace game
