#include "game/economy/shop/base_item_shop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/core.hpp"
#include "game/economy/cashout/ui_rdm_cashout.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/redeem/redeem_item_state.hpp"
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

namespace game {

namespace {

using lookup::service;

using screen_parts::part;
using screen_parts::object;

float heightOf(const eng::Handle<eng::GameObject>& o) {
  auto* g = o.get();
  auto* r = g ? g->getComponent<eng::ui::RectTransform>() : nullptr;
  return r ? r->size().y : 0.0f;
}

std::int64_t now() { return TimeUtil::ServerTimeData()->TimeStamp(); }
bool clockKnown() { return TimeUtil::ServerTimeData()->succeeded(); }

}  // namespace

ShopEntityExecute* BaseItemShop::shop() const {
  auto* e = service<IEntityManager>();
  return e ? &e->Get<ShopEntityExecute>() : nullptr;
}

void BaseItemShop::awake() {
  auto& r = transform();
  _rectTransform = gameObject().getComponent<eng::ui::RectTransform>();
  go_StateNormal = object(r, "StateNormal");
  go_BtnRedeem = part<XScaleButton>(r, "StateNormal/BtnRedeem");
  go_TxtCash = part<eng::ui::Label>(r, "StateNormal/TxtCash");
  go_StateAdCondi = part<RedeemItemStatePPCondi>(r, "StateAdCondi");
  go_StateActiveOrder = part<RedeemItemStateActiveOrder_PP>(r, "StateActiveOrder");
  go_StateWaitDes = object(r, "StateWaitDes");
  go_TxtWaitDesTip = part<eng::ui::Label>(r, "StateWaitDes/TxtWaitDesTip");
  go_TxtWaitDesCash = part<eng::ui::Label>(r, "StateWaitDes/TxtWaitDesCash");
  // SwitchState walks this map to show one view and hide the others, so a state without an entry
  // here would leave the row blank.
  _dicState[ERedeemState::ENormal] = go_StateNormal;
  _dicState[ERedeemState::EActiveOrder] = object(r, "StateActiveOrder");
  _dicState[ERedeemState::EAdCondi] = object(r, "StateAdCondi");
  _dicState[ERedeemState::EWaitDes] = go_StateWaitDes;
  if (auto* b = go_BtnRedeem.get()) b->OnClick().add([this] { OnRedeemClick(); });
  // The handler captures this, so it is bound to life_, which onDestroy cancels before the row
  // goes away.
  KorvexEx::RegisterEmpty<EventRedeemAdNumberRefresh>([this] { OnAdRefreshHandler(); }, life_.token());
}

void BaseItemShop::onDestroy() {
  life_.cancel();
  _redeemDbData.reset();
}

void BaseItemShop::Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order) {
  _rdmItem = item;
  _redeemDbData = std::move(order);
  CheckState();
}

void BaseItemShop::dropOrder() {
  if (auto* s = shop()) s->RemoveRedeem(_rdmItem.currency, _rdmItem.name);
  // The row lets go of it as the record does.
  _redeemDbData.reset();
}

void BaseItemShop::CheckState() {
  if (!_redeemDbData) return SwitchState(ERedeemState::ENormal);
  const auto& order = *_redeemDbData;
  switch (order.GetRedeemState()) {
    case ERedeemState::EActiveOrder:
      return SwitchState(ERedeemState::EActiveOrder);
    case ERedeemState::EWaitDes:
      return SwitchState(ERedeemState::EWaitDes);
    case ERedeemState::EAdCondi:
      if (clockKnown() && order.ExchangeTicksCondi < now()) {
        dropOrder();
        return SwitchState(ERedeemState::ENormal);
      }
      return SwitchState(ERedeemState::EAdCondi);
    case ERedeemState::ENormal:
      // An order without any deadline is nothing to follow: the item is offered.
      return SwitchState(ERedeemState::ENormal);
  }
}

void BaseItemShop::SwitchState(ERedeemState state) {
  for (auto& [key, view] : _dicState)
    if (auto* o = view.get()) o->setActive(key == state);
  float height = 0;
  switch (state) {
    case ERedeemState::ENormal:
      if (auto* l = go_TxtCash.get()) l->setText(GameEx::FormatCash(_rdmItem.value, true));
      height = heightOf(_dicState[ERedeemState::ENormal]);
      // The whole-balance item is offered only through its order: without one it has no row.
      if (_rdmItem.name == GameConst::RdmItemNameAll) gameObject().setActive(false);
      break;
    case ERedeemState::EActiveOrder:
      if (auto* v = go_StateActiveOrder.get()) v->Init(_rdmItem, _redeemDbData);
      height = heightOf(_dicState[ERedeemState::EActiveOrder]);
      _curState = state;
      CheckAutoSwitchToDissaper();
      break;
    case ERedeemState::EAdCondi:
      if (auto* v = go_StateAdCondi.get()) v->Init(_rdmItem, _redeemDbData);
      height = heightOf(_dicState[ERedeemState::EAdCondi]);
      break;
    case ERedeemState::EWaitDes:
      if (auto* l = go_TxtWaitDesCash.get()) l->setText(GameEx::FormatCash(_rdmItem.value, true));
      if (auto* l = go_TxtWaitDesTip.get()) l->setText(kWaitDesTip);
      height = heightOf(go_StateWaitDes);
      // Delivered: the order stays stored and the row goes, so the item is not offered again.
      if (_redeemDbData && clockKnown() && _redeemDbData->ExchangeTicksDiapper < now()) gameObject().setActive(false);
      break;
  }
  if (auto* r = _rectTransform.get()) r->setSize({r->size().x, height});
  AwaitRelayout();
  _curState = state;
}

void BaseItemShop::AwaitRelayout() {
  auto* parent = transform().parent();
  if (!parent) return;
  auto& p = parent->gameObject();
  auto* fitter = p.getComponent<eng::ui::ContentSizeFitter>();
  // The fitter is held off while the group places the rows with the new height, and is laid out
  // last so that it measures the finished arrangement.
  if (fitter) fitter->setEnabled(false);
  if (auto* group = p.getComponent<eng::ui::VerticalLayoutGroup>()) group->layoutNow();
  if (fitter) {
    fitter->setEnabled(true);
    fitter->layoutNow();
  }
}

// Shows the countdown while the active deadline holds. Once it has passed, the order is not
// dropped but given a new term: with the clock at 1000, the record is handed 1000 plus
// kActiveSeconds, and the view is initialised again with the order. An unknown clock counts as not
// passed.
void BaseItemShop::CheckAutoSwitchToDissaper() {
  auto* view = go_StateActiveOrder.get();
  if (!_redeemDbData || !view) return;
  if (!clockKnown() || _redeemDbData->ExchangeTicksActiveOrder >= now()) {
    view->ShowTicks();
    return;
  }
  if (auto* s = shop())
    s->ResetActiveOrderState(_rdmItem.currency, _redeemDbData->ItemName, now() + RedeemData::kActiveSeconds);
  view->Init(_rdmItem, _redeemDbData);
}

void BaseItemShop::OnRedeem() {
  auto* s = shop();
  _redeemDbData = s ? s->GetRedeem(_rdmItem.currency, _rdmItem.name) : nullptr;
  CheckState();
}

void BaseItemShop::OnUpdateSec() {
  switch (_curState) {
    case ERedeemState::EActiveOrder:
      CheckAutoSwitchToDissaper();
      break;
    case ERedeemState::EAdCondi: {
      auto* view = go_StateAdCondi.get();
      if (!_redeemDbData) break;
      if (!clockKnown() || _redeemDbData->ExchangeTicksCondi >= now()) {
        if (view) view->ShowTicks();
        break;
      }
      dropOrder();
      SwitchState(ERedeemState::ENormal);
      break;
    }
    case ERedeemState::EWaitDes:
    case ERedeemState::ENormal:
      break;
  }
}

void BaseItemShop::OnAdRefreshHandler() {
  switch (_curState) {
    case ERedeemState::EActiveOrder:
      // ShowTicks comes first, so an order past its deadline is not moved on by its count; the
      // one-second step handles it instead.
      if (auto* v = go_StateActiveOrder.get())
        if (v->ShowTicks() && v->RefreshAdNum()) SwitchState(ERedeemState::EWaitDes);
      break;
    case ERedeemState::EAdCondi:
      if (auto* v = go_StateAdCondi.get())
        if (v->RefreshAdNum()) SwitchState(ERedeemState::EActiveOrder);
      break;
    default:
      break;
  }
}

void BaseItemShop::OnAutoSwitchToAdCondi() {
  auto* view = go_StateActiveOrder.get();
  if (!_redeemDbData) return;
  if (_redeemDbData->ExchangeTicksActiveOrder >= now()) {
    if (view) view->ShowTicks();
    return;
  }
  // The new deadline goes into the shared order before the switch, because the switch hands that
  // order to the condition view.
  _redeemDbData->ExchangeTicksCondi = now() + RedeemData::kCondiSeconds;
  SwitchState(ERedeemState::EAdCondi);
}

void BaseItemShop::redeemClick(const char* cashoutScreen) {
  auto* fx = service<IFX>();
  // A missing service reads as a balance of 0, which leads to the message about too little money
  // instead of a cash-out.
  const float balance = fx ? fx->GetCurrentCash(_rdmItem.currency) : 0.0f;
  eng::Log::info("cash  : {}", balance);
  // In whole cents, and never an item worth nothing.
  if (ToCents(_rdmItem.value) > 0 && Affords(balance, _rdmItem.value)) {
    // No money is taken here; the screen receives the item, and the row catches up later through
    // OnRedeem.
    if (auto* ui = service<IUI>())
      ui->OpenUIAsync(cashoutScreen, nullptr, fw::Args::of(_rdmItem)).forget("cash-out screen");
    return;
  }
  eng::Log::error("Not enough money");
  KorvexEx::Call(EventTipMessage().SetNotEnoughMoney());
}

void ItemShopPP::OnRedeemClick() { redeemClick(UIRdmCashoutPP::kClassName); }
void ItemShopAM::OnRedeemClick() { redeemClick(UIRdmCashoutAM::kClassName); }

}  // namespace game
