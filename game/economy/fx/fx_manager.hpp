#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/economy/ad/ad_events.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/services/core/service.hpp"

namespace game {

// The cash-event service: the game's one door to the redeem client. It starts the client once the
// install attribution arrives (announcing the outcome in "FXOpen"), decides offers for named cash
// events, remembers them under unit ids, announces them ("FXPanel") or credits them at once, and
// credits collected offers ("FXMoney").
class IFX {
 public:
  virtual ~IFX() = default;
  // True exactly while the redeem client is open.
  virtual bool FxReady() const = 0;
  // Dispatches an offer remembered under the unit id.
  virtual void SendEvent(const std::string& unitId) = 0;
  // Decides and dispatches a new offer.
  virtual void SendEvent(const std::string& currency, const std::string& eventName) = 0;
  // As SendEvent, returning the unit id, or "" when no offer may show.
  virtual std::string SendEventWithUnitId(const std::string& currency, const std::string& eventName) = 0;
  // Cash-out of the index-th catalogue item; the callback answers once.
  virtual void SendReview(const std::string& currency, std::size_t index, const std::string& email,
                          const std::string& account, std::function<void(bool, const std::string&)> callback) = 0;
  virtual void CancelEvent(const std::string& unitId) = 0;
  virtual bool HasEvent(const std::string& unitId) const = 0;
  // A collect popup holds its offer once it has asked for its own advertisement: that
  // advertisement closing or failing without paying leaves the offer collectable, so a reward that
  // arrives after the close still pays. Released when the popup goes.
  virtual void HoldEvent(const std::string& unitId) = 0;
  virtual void ReleaseEvent(const std::string& unitId) = 0;
  virtual std::int32_t GetShowAdNumber() const = 0;
  virtual std::int32_t GetDayActive() const = 0;
  virtual std::int32_t GetLevel() const = 0;
  virtual void SetLevel(std::int32_t level) = 0;
  // The remembered offer when one may show.
  virtual std::optional<std::pair<std::string, RdmNS::CanShowResult>> GetShowResultItem(const std::string& currency,
                                                                                         const std::string& eventName) = 0;
  virtual std::optional<RdmNS::RdmItem> GetTaskItem(const std::string& currency, std::size_t index) const = 0;
  virtual std::optional<std::vector<RdmNS::RdmItem>> GetTaskItems(const std::string& currency) const = 0;
  virtual std::optional<RdmNS::RdmItemCondition> GetTaskConditionItemValue(const std::string& currency, std::size_t index,
                                                                           const std::string& conditionName) const = 0;
  virtual float GetCurrentCash(const std::string& currency) const = 0;
  virtual std::string GetCurrentCashStr(const std::string& currency) const = 0;
  virtual float GetTargetCash(const std::string& currency, std::size_t index) const = 0;
  virtual std::string GetTargetCashStr(const std::string& currency, std::size_t index) const = 0;
  // Credits a remembered offer once.
  virtual void CollectCash(const std::string& unitId) = 0;
  virtual void CollectCash(const std::string& unitId, float factor) = 0;
  virtual void LocalAddCash(const std::string& currency, float amount) = 0;
  // Refused (false, nothing raised) when the amount is more than the balance.
  virtual bool SubCash(const std::string& currency, float amount) = 0;
  // Asks for and remembers an offer without dispatching it.
  virtual bool ShowCollectWithEvent(const std::string& currency, const std::string& eventName, std::string& unitId,
                                    std::optional<RdmNS::CanShowResult>& result) = 0;
  virtual bool JudgeOp(std::int64_t value, const std::string& op, std::int64_t bound) const = 0;
  virtual bool CheckEmail(const std::string& text) const = 0;
  virtual std::string CentToString(std::int64_t cents) const = 0;
  virtual std::string CentToString(float value) const = 0;
};

class IFXInternal : public IServiceInternal {};

class FXManager final : public IFX, public IFXInternal {
 public:
  static constexpr const char* kSubmitted = "Your redeem request has been submitted.\r\n";
  static constexpr const char* kSubmitFail = "submit fail";

  ~FXManager() override;
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  bool FxReady() const override;
  void SendEvent(const std::string& unitId) override;
  void SendEvent(const std::string& currency, const std::string& eventName) override;
  std::string SendEventWithUnitId(const std::string& currency, const std::string& eventName) override;
  void SendReview(const std::string& currency, std::size_t index, const std::string& email, const std::string& account,
                  std::function<void(bool, const std::string&)> callback) override;
  void CancelEvent(const std::string& unitId) override;
  bool HasEvent(const std::string& unitId) const override;
  void HoldEvent(const std::string& unitId) override { _held.insert(unitId); }
  void ReleaseEvent(const std::string& unitId) override { _held.erase(unitId); }
  std::int32_t GetShowAdNumber() const override;
  std::int32_t GetDayActive() const override;
  std::int32_t GetLevel() const override;
  void SetLevel(std::int32_t level) override;
  std::optional<std::pair<std::string, RdmNS::CanShowResult>> GetShowResultItem(const std::string& currency,
                                                                                 const std::string& eventName) override;
  std::optional<RdmNS::RdmItem> GetTaskItem(const std::string& currency, std::size_t index) const override;
  std::optional<std::vector<RdmNS::RdmItem>> GetTaskItems(const std::string& currency) const override;
  std::optional<RdmNS::RdmItemCondition> GetTaskConditionItemValue(const std::string& currency, std::size_t index,
                                                                   const std::string& conditionName) const override;
  float GetCurrentCash(const std::string& currency) const override;
  std::string GetCurrentCashStr(const std::string& currency) const override;
  float GetTargetCash(const std::string& currency, std::size_t index) const override;
  std::string GetTargetCashStr(const std::string& currency, std::size_t index) const override;
  void CollectCash(const std::string& unitId) override;
  void CollectCash(const std::string& unitId, float factor) override;
  void LocalAddCash(const std::string& currency, float amount) override;
  bool SubCash(const std::string& currency, float amount) override;
  bool ShowCollectWithEvent(const std::string& currency, const std::string& eventName, std::string& unitId,
                            std::optional<RdmNS::CanShowResult>& result) override;
  bool JudgeOp(std::int64_t value, const std::string& op, std::int64_t bound) const override;
  bool CheckEmail(const std::string& text) const override;
  std::string CentToString(std::int64_t cents) const override;
  std::string CentToString(float value) const override;

 private:
  void dispatch(const std::string& unitId, const RdmNS::CanShowResult& result, const std::string& eventName);
  void onAttribution();
  void onADEvent(const ADEvent& e);
  void forget(const std::string& unitId);

  std::map<std::string, RdmNS::CanShowResult> _showResults;
  std::map<std::string, std::string> _showEvents;
  std::set<std::string> _held;
  std::uint64_t nextUnitId_ = 1;
  std::uint64_t adHandler_ = 0;
  // Callbacks from the redeem client and the bridge outlive nothing: they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FXProvider final : public ServiceProvider<IFX, IFXInternal, FXManager> {
 public:
  std::string serviceName() const override { return "Korvex.FXManager"; }
};

}  // namespace game
