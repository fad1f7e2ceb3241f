#include "game/economy/fx/fx_manager.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_sdk.hpp"
#include "game/economy/zeltra/zeltra_sdk.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

using RdmNS::CanShowResult;
using RdmNS::PickCondition;
using RdmNS::RdmApi;

FXManager::~FXManager() { KorvexEx::Remove(adHandler_); }

eng::Task<fw::MaybeError> FXManager::Start() {
  eng::Log::info("FXManager.Start");
  auto* object = eng::Engine::get().createObject("FxSDK");
  object->addComponent<RdmNS::RdmSdk>();
  std::weak_ptr<bool> alive = alive_;
  ZeltraSDKNS::ZeltraSDK::SetAttributionInfoListener([this, alive](const ZeltraSDKNS::AttributionInfo&) {
    if (alive.lock()) onAttribution();
  });
  adHandler_ = KorvexEx::Register<ADEvent>([this, alive](const ADEvent& e) {
    if (alive.lock()) onADEvent(e);
  });
  _showResults.clear();
  _showEvents.clear();
  return startedOk();
}

void FXManager::Quit() {
  KorvexEx::Remove(adHandler_);
  adHandler_ = 0;
  _held.clear();
  ZeltraSDKNS::ZeltraSDK::SetAttributionInfoListener(nullptr);
  _showResults.clear();
  _showEvents.clear();
}

void FXManager::onAttribution() {
  auto attribution = ZeltraSDKNS::ZeltraSDK::GetAttributionInfo();
  auto info = RdmNS::InitInfo::From(ZeltraSDKNS::ZeltraSDK::GetStaticInfo(), attribution ? attribution->network : "");
  std::weak_ptr<bool> alive = alive_;
  RdmApi::Init(
      std::move(info),
      [alive](const RdmNS::RdmConfig&) {
        if (!alive.lock()) return;
        eng::Log::info("FXManager Success");
        KorvexEx::Call(FXOpen{true, std::nullopt});
      },
      [alive](const std::string& message) {
        if (!alive.lock()) return;
        eng::Log::info("FXManager Fail");
        KorvexEx::Call(FXOpen{false, message});
      });
}

bool FXManager::FxReady() const { return RdmApi::GetRdmStatus() == RdmNS::RdmStatus::RDM_OPEN; }

bool FXManager::ShowCollectWithEvent(const std::string& currency, const std::string& eventName, std::string& unitId,
                                     std::optional<CanShowResult>& result) {
  unitId.clear();
  result.reset();
  if (!FxReady()) return false;
  CanShowResult r = RdmApi::ShowCollectWithEvent(currency, eventName);
  // The client decides a doubled offer at half its amount.
  if (r.pickCondition == PickCondition::doubleRule) r.value *= 2;
  unitId = std::to_string(nextUnitId_++);
  if (r.canShow) {
    _showResults[unitId] = r;
    _showEvents[unitId] = eventName;
  }
  result = std::move(r);
  return result->canShow;
}

void FXManager::dispatch(const std::string& unitId, const CanShowResult& result, const std::string& eventName) {
  if (result.pickCondition == PickCondition::nopop) {
    CollectCash(unitId);
    return;
  }
  FXPanel panel;
  panel.UnitId = unitId;
  panel.Currency = result.currency;
  panel.EventName = eventName;
  panel.Value = result.value;
  panel.Direct = result.pickCondition == PickCondition::direct;
  panel.DoubleRule = result.pickCondition == PickCondition::doubleRule;
  KorvexEx::Call(panel);
}

void FXManager::SendEvent(const std::string& currency, const std::string& eventName) {
  SendEventWithUnitId(currency, eventName);
}

std::string FXManager::SendEventWithUnitId(const std::string& currency, const std::string& eventName) {
  RdmBase::Log("currency : " + currency + ", " + eventName);
  std::string unitId;
  std::optional<CanShowResult> result;
  if (!FxReady() || !ShowCollectWithEvent(currency, eventName, unitId, result)) return "";
  dispatch(unitId, *result, eventName);
  return unitId;
}

void FXManager::SendEvent(const std::string& unitId) {
  if (!FxReady()) return;
  auto it = _showResults.find(unitId);
  if (it == _showResults.end()) return;
  auto ev = _showEvents.find(unitId);
  dispatch(unitId, it->second, ev == _showEvents.end() ? std::string() : ev->second);
}

void FXManager::forget(const std::string& unitId) {
  _showResults.erase(unitId);
  _showEvents.erase(unitId);
}

void FXManager::CancelEvent(const std::string& unitId) { forget(unitId); }

bool FXManager::HasEvent(const std::string& unitId) const { return _showResults.count(unitId) != 0; }

void FXManager::CollectCash(const std::string& unitId) {
  auto it = _showResults.find(unitId);
  if (it != _showResults.end()) {
    const CanShowResult result = it->second;
    _showResults.erase(it);
    RdmApi::CollectCash(result);
    KorvexEx::Call(FXMoney(result.currency, result.value));
  }
  _showEvents.erase(unitId);
}

void FXManager::CollectCash(const std::string& unitId, float factor) {
  auto it = _showResults.find(unitId);
  // The multiplied amount is a new amount shown to the player: in whole cents where cents count.
  if (it != _showResults.end()) {
    auto& r = it->second;
    r.value *= factor;
    if (r.isFloat) r.value = RoundToCents(r.value);
  }
  CollectCash(unitId);
}

void FXManager::onADEvent(const ADEvent& e) {
  if (e.UnitID.empty() || !_showResults.count(e.UnitID)) return;
  if (e.Status == ADStatus::CLOSE || e.Status == ADStatus::FAIL) {
    if (!_held.count(e.UnitID)) forget(e.UnitID);
  } else if (e.Status == ADStatus::GIVEN) {
    CollectCash(e.UnitID);
    RdmApi::IncShowAdNumber();
  }
}

void FXManager::SendReview(const std::string& currency, std::size_t index, const std::string& email,
                           const std::string& account, std::function<void(bool, const std::string&)> callback) {
  auto item = FxReady() ? RdmApi::GetRdmItemByIndex(currency, index) : std::nullopt;
  if (!item) {
    if (callback) callback(false, kSubmitFail);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  RdmApi::SendReviewByItem(
      email, account, *item,
      [alive, callback](const std::string&, std::int32_t) {
        if (alive.lock() && callback) callback(true, kSubmitted);
      },
      [alive, callback](std::int64_t, const std::string&) {
        if (alive.lock() && callback) callback(false, kSubmitFail);
      });
}

std::int32_t FXManager::GetShowAdNumber() const { return RdmApi::GetShowAdNumber(); }
std::int32_t FXManager::GetDayActive() const { return RdmApi::GetDayActive(); }
std::int32_t FXManager::GetLevel() const { return RdmApi::GetLevel(); }
void FXManager::SetLevel(std::int32_t level) { RdmApi::SetLevel(level); }

std::optional<std::pair<std::string, CanShowResult>> FXManager::GetShowResultItem(const std::string& currency,
                                                                                   const std::string& eventName) {
  std::string unitId;
  std::optional<CanShowResult> result;
  if (!ShowCollectWithEvent(currency, eventName, unitId, result)) return std::nullopt;
  return std::make_pair(unitId, *result);
}

std::optional<RdmNS::RdmItem> FXManager::GetTaskItem(const std::string& currency, std::size_t index) const {
  return RdmApi::GetRdmItemByIndex(currency, index);
}

std::optional<std::vector<RdmNS::RdmItem>> FXManager::GetTaskItems(const std::string& currency) const {
  return RdmApi::GetAllItems(currency);
}

std::optional<RdmNS::RdmItemCondition> FXManager::GetTaskConditionItemValue(const std::string& currency,
                                                                           std::size_t index,
                                                                           const std::string& conditionName) const {
  auto item = RdmApi::GetRdmItemByIndex(currency, index);
  if (!item) return std::nullopt;
  for (auto& c : item->conditions)
    if (c.name == conditionName) return c;
  return std::nullopt;
}

float FXManager::GetCurrentCash(const std::string& currency) const { return RdmApi::GetCash(currency); }

std::string FXManager::GetCurrentCashStr(const std::string& currency) const {
  return fmt::format("{:.2f}", GetCurrentCash(currency));
}

float FXManager::GetTargetCash(const std::string& currency, std::size_t index) const {
  auto item = RdmApi::GetRdmItemByIndex(currency, index);
  return item ? item->value : 0.0f;
}

std::string FXManager::GetTargetCashStr(const std::string& currency, std::size_t index) const {
  return fmt::format("{:.2f}", GetTargetCash(currency, index));
}

void FXManager::LocalAddCash(const std::string& currency, float amount) {
  RdmApi::AddCashWithType(RdmNS::CoinRuleType::Fixed, currency, amount);
}

bool FXManager::SubCash(const std::string& currency, float amount) {
  if (!RdmApi::SubCash(currency, amount)) return false;
  KorvexEx::Call(FXMoney(currency, -amount));
  return true;
}

bool FXManager::JudgeOp(std::int64_t value, const std::string& op, std::int64_t bound) const {
  return RdmBase::JudgeOp(value, op, bound);
}
bool FXManager::CheckEmail(const std::string& text) const { return RdmBase::CheckEmail(text); }
std::string FXManager::CentToString(std::int64_t cents) const { return RdmBase::CentToString(cents); }
std::string FXManager::CentToString(float value) const { return fmt::format("{:.2f}", value); }

}  // namespace game
