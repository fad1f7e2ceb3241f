#include "game/economy/rdm/rdm_api.hpp"

#include <limits>

#include "game/economy/json/lenient_json.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_sdk.hpp"
#include "game/economy/rdm/rdm_transport.hpp"
#include "game/economy/rdm/rules/rdm_pop_manager.hpp"

namespace game::RdmNS {
namespace {

RdmSdk* sdk() { return RdmSdk::instance.get(); }
RdmAchievementManager* store() { return sdk() ? sdk()->achievementManager.get() : nullptr; }
// The status is static and says nothing about the instance, so both are tested. The configuration
// is tested too because the catalogue reads dereference it with no check of their own.
bool open() { return sdk() && RdmSdk::rdmStatus == RdmStatus::RDM_OPEN && sdk()->rdmConfig; }

}  // namespace

void RdmApi::Init(InitInfo info, std::function<void(const RdmConfig&)> success,
                  std::function<void(const std::string&)> fail) {
  if (!sdk()) {
    RdmBase::Error("the redeem client does not exist; it cannot start");
    // The callback may be empty, and calling an empty std::function throws, so it is tested first.
    if (fail) fail(RdmSdk::kDidNotPass);
    return;
  }
  sdk()->Init(std::move(info), std::move(success), std::move(fail));
}

RdmStatus RdmApi::GetRdmStatus() { return RdmSdk::rdmStatus; }

CanShowResult RdmApi::ShowCollectWithEvent(const std::string& currency, const std::string& eventName) {
  if (RdmSdk::rdmStatus != RdmStatus::RDM_OPEN || !sdk()) return CanShowResult::Fail("rdmsdk is not init");
  if (!sdk()->rdmPopManager) return CanShowResult::Fail("rdmPopManager is null");
  return sdk()->rdmPopManager->CanShow(currency, eventName);
}

void RdmApi::CollectCash(const CanShowResult& result) {
  if (sdk()) sdk()->rdmCallbackManager->CollectCash(result);
}

void RdmApi::AddCashWithType(CoinRuleType type, const std::string& currency, float amount) {
  // Credits and debits are followed by Save() here; the level, tollgate and ad counter setters
  // below make no such call.
  if (auto* s = store()) s->AddCashWithType(type, currency, amount).Save();
}

bool RdmApi::SubCash(const std::string& currency, float amount) {
  auto* s = store();
  // A refused debit has changed nothing, so it returns before Save(). No store counts as a refusal
  // as well.
  if (!s || !s->SubCash(currency, amount)) return false;
  s->Save();
  return true;
}

// Zero stands both for an empty balance and for no store, so the caller cannot tell the two apart
// from this value.
float RdmApi::GetCash(const std::string& currency) { return store() ? store()->GetCash(currency) : 0.0f; }
std::int32_t RdmApi::GetDayActive() { return store() ? store()->GetActiveDay() : 0; }
void RdmApi::SetLevel(std::int32_t level) {
  if (auto* s = store()) s->SetLevel(level);
}
std::int32_t RdmApi::GetLevel() { return store() ? store()->GetLevel() : 0; }
void RdmApi::SetTollgate(std::int32_t tollgate) {
  if (auto* s = store()) s->SetTollgate(tollgate);
}
std::int32_t RdmApi::GetTollgate() { return store() ? store()->GetTollgate() : 0; }
void RdmApi::IncShowAdNumber() {
  if (auto* s = store()) s->IncShowAdNumber();
}
std::int32_t RdmApi::GetShowAdNumber() { return store() ? store()->GetShowAdNumber() : 0; }

std::optional<std::vector<std::string>> RdmApi::GetAllCurrency() {
  if (!open()) return std::nullopt;
  return sdk()->rdmConfig->GetAllCurrency();
}

std::optional<std::vector<RdmItem>> RdmApi::GetAllItems(const std::string& currency) {
  if (!open()) return std::nullopt;
  const auto* items = sdk()->rdmConfig->GetAllItems(currency);
  // An unknown currency gives none, while a known one without items gives an empty list. The list
  // is copied out, so the caller's copy does not depend on the configuration staying in place.
  if (!items) return std::nullopt;
  return *items;
}

std::optional<RdmItem> RdmApi::GetRdmItemByIndex(const std::string& currency, std::size_t index) {
  if (!open()) return std::nullopt;
  const auto* items = sdk()->rdmConfig->GetAllItems(currency);
  // With three items, index 2 is the last one and index 3 gives none. The index is unsigned, so a
  // negative number converted to it becomes huge and is refused here too.
  if (!items || index >= items->size()) return std::nullopt;
  return (*items)[index];
}

void RdmApi::SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                              ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  if (!open()) {
    // Answered before the callbacks are moved on, so the callback manager never sees this request
    // and its running flag stays as it was.
    if (fail) fail(kRdmNotOpen, "rdmsdk is not open");
    return;
  }
  sdk()->rdmCallbackManager->SendReviewByItem(email, account, item, std::move(success), std::move(fail));
}

void RdmApi::SendReviewWithAllAmount(const std::string& email, const std::string& account, const std::string& currency,
                                     ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  if (!open()) {
    if (fail) fail(kRdmNotOpen, "rdmsdk is not open");
    return;
  }
  const float balance = GetCash(currency);
  if (!(balance > 0)) {
    if (fail) fail(kRdmBalanceTooLow, "there is no balance to cash out");
    return;
  }
  const RdmItem all{currency, kAllAmountItem, balance, {}};
  sdk()->rdmCallbackManager->SendReviewByItem(email, account, all, std::move(success), std::move(fail));
}

void RdmApi::GetTimestampFromNetwork(eng::Component& mono, std::function<void(std::int32_t)> success,
                                     std::function<void(std::int64_t, const std::string&)> fail) {
  auto* s = dynamic_cast<RdmSdk*>(&mono);
  // A component that is itself an RdmSdk supplies its own address, even when it is not the shared
  // instance; any other component falls back to that instance.
  const std::string url = s ? s->TIME_UTL() : (sdk() ? sdk()->TIME_UTL() : std::string());
  // Both reply handlers need the fail callback, so the callbacks are captured by copy instead of
  // being moved into one of them.
  RdmTransport::HttpGET(
      mono, url,
      [success, fail](const std::string& text) {
        const auto seconds = ReadTimeReply(text);
        if (!seconds) {
          if (fail) fail(kRdmUnreadableReply, "the time reply does not read");
          return;
        }
        if (success) success(*seconds);
      },
      [fail](std::int64_t code, const std::string& message) {
        if (fail) fail(code, message);
      });
}

std::optional<std::int32_t> RdmApi::ReadTimeReply(const std::string& text) {
  auto doc = readFirstJsonValue(text);
  const auto ms = doc ? jsonInteger(*doc, "timestamp") : std::nullopt;
  if (!ms) return std::nullopt;
  // The division drops the fraction: 1700000000999 becomes 1700000000. The range is tested before
  // the cast because narrowing would silently change the value: 2147483648000 gives 2147483648,
  // one more than 32 signed bits hold, and so none.
  const std::int64_t seconds = *ms / 1000;
  if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(seconds);
}

}  // namespace game::RdmNS
