/*
 * Prices one cell that trades PayPal cash for diamonds and carries out the trade. start() looks up
 * the cost first and the reward second, and hides the cell when either is lacking. A press checks
 * the balance, sends the order and leaves the rest to two callbacks, which hold copies of what
 * they need instead of the cell. The shared _sending flag ties press and answer together: it is
 * raised before the request and lowered by either outcome.
 */
#include "game/economy/diamond/item_pp_to_diamond.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/redeem/rdm_util.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {

IFX* fx() {
  auto* core = fw::Core::main();
  return core ? core->container().tryResolve<IFX>() : nullptr;
}

void loading(bool on) {
  EventToUIActiveLoading e;
  e.Active = on;
  KorvexEx::Call(e);
}

}  // namespace

void ItemPPToDiamond::awake() {
  // A repeated awake() would otherwise add a second click handler, and one press would run
  // OnRedeemClick twice.
  if (bound_) return;
  bound_ = true;
  if (auto* b = BtnRedeem.get()) b->OnClick().add([this] { OnRedeemClick(); });
}

void ItemPPToDiamond::start() {
  const std::string id = "g" + std::to_string(PPItemIndex);
  _rdmItemCost = RdmUtil::GetRdmItemByIndex("PayPal", id);
  if (!_rdmItemCost) {
    eng::Log::warning("货币：PayPal 的RdmItemId:{}  ==null ", id);
    gameObject().setActive(false);
    return;
  }
  // Asked here rather than through RdmUtil, so the remembered offer can be let go again.
  if (auto* f = fx()) {
    // Starts empty, so an offer that was not given leaves _rdmRewardResult empty and the check
    // below hides the cell.
    std::optional<RdmNS::CanShowResult> result;
    f->ShowCollectWithEvent("Diamond", RewardFxEventId, _unitId, result);
    _rdmRewardResult = result;
  }
  if (!_rdmRewardResult || _rdmRewardResult->value == 0) {
    eng::Log::warning("货币：PayPal 的_rdmRewardResult:{}  ==null ", id);
    gameObject().setActive(false);
    return;
  }
  if (auto* t = TxtPrice.get()) t->setText(GameEx::FormatCash(_rdmItemCost->value, false));
  if (auto* t = TxtReward.get()) t->setText(GameEx::FormatCash(_rdmRewardResult->value, false));
}

void ItemPPToDiamond::onDestroy() {
  // The offer only priced this cell: it is never collected under its unit id.
  if (!_unitId.empty())
    if (auto* f = fx()) f->CancelEvent(_unitId);
  // Cleared so that a second call finds no id and cancels nothing.
  _unitId.clear();
}

void ItemPPToDiamond::OnRedeemClick() {
  // A cell that start() hid has no cost or no reward, so even a direct call ends here.
  if (!_rdmItemCost || !_rdmRewardResult || *_sending) return;
  if (!Affords(RdmNS::RdmApi::GetCash("PayPal"), _rdmItemCost->value)) {
    KorvexEx::Call(EventTipMessage().SetNotEnoughMoney());
    return;
  }
  *_sending = true;
  loading(true);
  const RdmNS::RdmItem item = *_rdmItemCost;
  const float reward = _rdmRewardResult->value;
  // The callbacks share ownership of the flag, so clearing it stays valid after this component is
  // gone.
  auto sending = _sending;
  // Once the server has taken the PayPal cash the diamonds are credited, also after the shop closed.
  RdmNS::RdmApi::SendReviewByItem(
      "", "", item,
      [item, reward, sending](const std::string&, std::int32_t) {
        *sending = false;
        loading(false);
        RdmNS::RdmApi::CollectCash(RdmNS::CanShowResult::Success("Diamond", true, RdmNS::PickCondition::nopop,
                                                                 RdmNS::CoinRuleType::Fixed, reward));
        KorvexEx::Call(FXMoney("Diamond", reward));
        KorvexEx::Call(FXMoney("PayPal", -item.value));
      },
      [sending](std::int64_t code, const std::string& message) {
        *sending = false;
        RdmUtil::OnFailHandler(code, message);
      });
}

}  // namespace game
