#include "game/economy/redeem/rdm_util.hpp"

#include "framework/core/core.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

std::optional<RdmNS::RdmItem> RdmUtil::GetRdmItemByIndex(const std::string& currency, const std::string& itemId) {
  auto items = RdmNS::RdmApi::GetAllItems(currency);
  if (!items) return std::nullopt;
  for (const auto& item : *items)
    if (item.name == itemId) return item;
  return std::nullopt;
}

std::optional<RdmNS::CanShowResult> RdmUtil::GetEventResult(const std::string& currency, const std::string& eventName) {
  auto* core = fw::Core::main();
  auto* fx = core ? core->container().tryResolve<IFX>() : nullptr;
  if (!fx) return std::nullopt;
  std::string unitId;
  std::optional<RdmNS::CanShowResult> result;
  fx->ShowCollectWithEvent(currency, eventName, unitId, result);
  return result;
}

void RdmUtil::OnFailHandler(std::int64_t code, const std::string& errorMsg) {
  EventToUIActiveLoading loading;
  loading.Active = false;
  KorvexEx::Call(loading);
  RdmBase::Log("submit fail " + std::to_string(code) + " " + errorMsg);
  KorvexEx::Call(EventTipMessage(kServerNotResponding));
}

void RdmUtil::ShowTipMsg(const std::string& msg) { KorvexEx::Call(EventTipMessage(msg)); }

void RdmUtil::LocalAddCash(const std::string& currency, float value) {
  RdmNS::RdmApi::CollectCash(RdmNS::CanShowResult::Success(currency, true, RdmNS::PickCondition::nopop,
                                                          RdmNS::CoinRuleType::Fixed, value));
}

}  // namespace game
