/*
 * Runs one gift card of the diamond shop, from the typed player id through the server's answer to
 * the end of its order. The order lives in the shop record, and the component keeps a shared
 * pointer to it and shows one view for its state. Three things move it on: a one-second tick that
 * judges deadlines, the event for a watched advertisement, and the event that an item was
 * redeemed. The request's callback writes the record first and then raises that last event, so
 * cards find the new order when they read the record again.
 */
#include "game/economy/diamond/item_diamond_to_real.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/diamond/player_id.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/redeem/rdm_util.hpp"
#include "game/economy/redeem/redeem_item_state.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

namespace {

using lookup::service;

// In seconds, as the lengths added to it are.
std::int64_t now() { return TimeUtil::ServerTimeData()->TimeStamp(); }
// Deadlines are judged only on the server's clock: the device's may be set to any day.
bool clockKnown() { return TimeUtil::ServerTimeData()->succeeded(); }

void setText(const eng::Handle<eng::ui::Label>& l, const std::string& text) {
  if (auto* p = l.get()) p->setText(text);
}

// A free function, so the request's callback can reach the record without the component. Null when
// there is no entity manager.
ShopEntityExecute* shopRecord() {
  auto* e = service<IEntityManager>();
  return e ? &e->Get<ShopEntityExecute>() : nullptr;
}

}  // namespace

ShopEntityExecute* ItemDiamondToReal::shop() const { return shopRecord(); }

void ItemDiamondToReal::awake() {
  _dicState[ERedeemState::ENormal] = go_StateNormal;
  if (auto* v = go_StateActiveOrderDa.get()) _dicState[ERedeemState::EActiveOrder] = &v->gameObject();
  if (auto* v = go_StateAdCondiDa.get()) _dicState[ERedeemState::EAdCondi] = &v->gameObject();
  _dicState[ERedeemState::EWaitDes] = go_StateWaitDes;
  if (auto* b = BtnRedeem.get()) b->OnClick().add([this] { OnRedeemClick(); });
  // This handler ends with the life token, while _onRedeemOne is registered by hand and must be
  // removed in onDestroy.
  KorvexEx::RegisterEmpty<EventRedeemAdNumberRefresh>([this] { OnAdRefreshHandler(); }, life_.token());
  _events = service<IEvent>();
  _onRedeemOne = EventHandler<EventRedeemOneItem>([this](const EventRedeemOneItem& e) { onRedeemOne(e); });
  if (_events) _events->Register(_onRedeemOne);
}

void ItemDiamondToReal::onEnable() {
  // Real seconds: the board's clock stands still under the shop.
  _interval = eng::Scheduler::of(engine()).interval(1.0, eng::TimeBase::Unscaled, [this] { OnUpdateSec(); },
                                                    life_.token());
}

// A hidden card doesn't tick. A deadline that passes meanwhile is noticed at the first tick after
// it is shown again, because the ticks compare clock times and count nothing down.
void ItemDiamondToReal::onDisable() { _interval.dispose(); }

void ItemDiamondToReal::onDestroy() {
  life_.cancel();
  _interval.dispose();
  if (_events) _events->Remove(_onRedeemOne);
  _redeemData.reset();
}

void ItemDiamondToReal::start() {
  started_ = true;
  begin();
}

// Reads the item and its order afresh, so it serves both the start and the return to the offer
// after an order is dropped.
void ItemDiamondToReal::begin() {
  _rdmItemCost = RdmUtil::GetRdmItemByIndex(kCurrency, RdmItemId());
  auto* s = shop();
  _redeemData = (_rdmItemCost && s) ? s->GetRedeem(_rdmItemCost->currency, _rdmItemCost->name) : nullptr;
  CheckState();
}

// Clears the record and the local pointer together; leaving either would bring the finished order
// back at the next check.
void ItemDiamondToReal::dropOrder() {
  if (auto* s = shop(); s && _rdmItemCost) s->RemoveRedeem(_rdmItemCost->currency, _rdmItemCost->name);
  _redeemData.reset();
}

void ItemDiamondToReal::CheckState() {
  if (!_redeemData) return SwitchState(ERedeemState::ENormal);
  switch (_redeemData->GetRedeemState()) {
    case ERedeemState::EAdCondi:
      // An order that ran out while the shop was closed is dropped before it is shown. The
      // comparison is strict: with a deadline of 100 it still stands at 100 and is dropped at 101.
      if (clockKnown() && _redeemData->ExchangeTicksCondi < now()) {
        dropOrder();
        return SwitchState(ERedeemState::ENormal);
      }
      return SwitchState(ERedeemState::EAdCondi);
    default:
      return SwitchState(_redeemData->GetRedeemState());
  }
}

// Changes the view and fills it, but does not itself write the new state into the order.
void ItemDiamondToReal::SwitchState(ERedeemState state) {
  for (auto& [key, view] : _dicState)
    if (auto* o = view.get()) o->setActive(key == state);
  _curState = state;
  switch (state) {
    case ERedeemState::ENormal:
      if (!_rdmItemCost) {
        eng::Log::warning("货币：Diamond 的RdmItemId:{}  ==null ", RdmItemId());
        return;
      }
      setText(TxtRewardNormal, fmt::format("x {}", RewardAmount));
      setText(TxtPrice, GameEx::FormatNormalCash(_rdmItemCost->value));
      break;
    case ERedeemState::EActiveOrder:
      if (auto* v = go_StateActiveOrderDa.get(); v && _rdmItemCost) v->Init(*_rdmItemCost, _redeemData, RewardAmount);
      CheckAutoSwitchToDissaper();
      break;
    case ERedeemState::EAdCondi:
      if (auto* v = go_StateAdCondiDa.get(); v && _rdmItemCost) v->Init(*_rdmItemCost, _redeemData, RewardAmount);
      break;
    case ERedeemState::EWaitDes:
      setText(TxtRewardDes, fmt::format("x {}", RewardAmount));
      setText(go_TxtWaitDesTip, kWaitDesTip);
      if (_redeemData && clockKnown() && _redeemData->ExchangeTicksDiapper < now()) {
        dropOrder();
        // This calls SwitchState again from within, but only one level deep: the order is gone, so
        // begin finds none and ends in the normal state.
        begin();
      }
      break;
  }
}

// Running out doesn't end an active order: its deadline is set kActiveSeconds ahead and the view
// is filled again. While the clock is unknown, only the time shown is refreshed.
void ItemDiamondToReal::CheckAutoSwitchToDissaper() {
  auto* view = go_StateActiveOrderDa.get();
  if (!_redeemData || !view || !_rdmItemCost) return;
  if (!clockKnown() || _redeemData->ExchangeTicksActiveOrder >= now()) {
    view->ShowTicks();
    return;
  }
  if (auto* s = shop())
    s->ResetActiveOrderState(_rdmItemCost->currency, _redeemData->ItemName, now() + RedeemData::kActiveSeconds);
  view->Init(*_rdmItemCost, _redeemData, RewardAmount);
}

void ItemDiamondToReal::OnUpdateSec() {
  // The interval starts in onEnable, which comes before start, so a tick could arrive before the
  // item and order are read.
  if (!started_) return;
  switch (_curState) {
    case ERedeemState::EActiveOrder:
      CheckAutoSwitchToDissaper();
      break;
    case ERedeemState::EAdCondi:
      if (!_redeemData) break;
      if (!clockKnown() || _redeemData->ExchangeTicksCondi >= now()) {
        if (auto* v = go_StateAdCondiDa.get()) v->ShowTicks();
        break;
      }
      dropOrder();
      SwitchState(ERedeemState::ENormal);
      break;
    case ERedeemState::EWaitDes:
      if (_redeemData && clockKnown() && _redeemData->ExchangeTicksDiapper < now()) {
        dropOrder();
        begin();
      }
      break;
    case ERedeemState::ENormal:
      break;
  }
}

// A condition met leads to the active order, and that one's to the waiting state. For an active
// order the advertisements are counted only if ShowTicks returned true.
void ItemDiamondToReal::OnAdRefreshHandler() {
  switch (_curState) {
    case ERedeemState::EActiveOrder:
      if (auto* v = go_StateActiveOrderDa.get())
        if (v->ShowTicks() && v->RefreshAdNum()) SwitchState(ERedeemState::EWaitDes);
      break;
    case ERedeemState::EAdCondi:
      if (auto* v = go_StateAdCondiDa.get())
        if (v->RefreshAdNum()) SwitchState(ERedeemState::EActiveOrder);
      break;
    default:
      break;
  }
}

// Every gift card hears this event, so others are sorted out by name. The order is fetched again
// because the callback puts a new object in the record.
void ItemDiamondToReal::onRedeemOne(const EventRedeemOneItem& e) {
  if (!_rdmItemCost || e.RdmName != _rdmItemCost->name) return;
  auto* s = shop();
  _redeemData = s ? s->GetRedeem(_rdmItemCost->currency, _rdmItemCost->name) : nullptr;
  CheckState();
}

void ItemDiamondToReal::OnTextValueChanged(const std::string& text) {
  if (auto* f = TxtUserId.get()) f->setText(text);
}

void ItemDiamondToReal::OnAutoSwitchToAdCondi() {
  if (!_redeemData || !_rdmItemCost) return;
  if (_redeemData->ExchangeTicksActiveOrder >= now()) {
    if (auto* v = go_StateActiveOrderDa.get()) v->ShowTicks();
    return;
  }
  if (auto* s = shop()) s->UpdateCondiTime(_rdmItemCost->currency, _rdmItemCost->name, now() + RedeemData::kCondiSeconds);
  SwitchState(ERedeemState::EAdCondi);
}

void ItemDiamondToReal::OnRedeemClick() {
  if (!_rdmItemCost) return;
  const std::string typed = TxtUserId.get() ? TxtUserId->text() : std::string();
  // Two refusals are told apart: no value means the id is invalid, an empty one that nothing was
  // typed.
  const auto id = PlayerId::Clean(typed);
  if (id && id->empty()) return KorvexEx::Call(EventTipMessage::PlayIdNull());
  if (!id) return KorvexEx::Call(EventTipMessage(PlayerId::kInvalid));
  if (!Affords(RdmNS::RdmApi::GetCash(kCurrency), _rdmItemCost->value))
    return KorvexEx::Call(EventTipMessage::NotEnoughDiamond());
  // Shown only after all the checks, so a refused click never leaves the loading screen up.
  EventToUIActiveLoading loading;
  loading.Active = true;
  KorvexEx::Call(loading);
  // Copied because the callback may run after this component is gone; it captures the item and not
  // the component.
  const RdmNS::RdmItem item = *_rdmItemCost;
  // The server holds the order once it answers: it is recorded even when the shop has closed.
  RdmNS::RdmApi::SendReviewByItem(
      *id, *id, item,
      [item](const std::string&, std::int32_t) {
        RdmUtil::ShowTipMsg(std::string(kSubmitted) + item.name);
        EventToUIActiveLoading done;
        done.Active = false;
        KorvexEx::Call(done);
        // On the bus, where the balance labels listen.
        KorvexEx::Call(FXMoney(item.currency, 0));
        if (auto* s = shopRecord()) {
          auto order = std::make_shared<RedeemData>();
          order->ItemName = item.name;
          order->ExchangeTicksCondi = now() + RedeemData::kCondiSeconds;
          // A pending order of the item was refused before the request went; one that appeared
          // since is replaced, since this order is the one the server holds.
          s->Entity.redeemDatas.erase(ShopEntityExecute::GetKey(item.currency, item.name));
          s->AddRedeem(item.currency, order, now());
        }
        eng::Log::info("ARdmReward Currency PP: {}, AM : {}", RdmNS::RdmApi::GetCash("PayPal"),
                       RdmNS::RdmApi::GetCash(kCurrency));
        // Must follow AddRedeem: the cards answer by reading the record, and raised earlier they
        // would find no order and stay on the offer.
        if (auto* events = service<IEvent>()) events->Call(EventRedeemOneItem{item.name});
      },
      [](std::int64_t code, const std::string& message) { RdmUtil::OnFailHandler(code, message); });
}

}  // namespace game
