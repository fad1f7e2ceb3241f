#include "game/economy/rdm/rules/event_pop_manager.hpp"

#include "engine/core/random.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_base.hpp"

namespace game::RdmNS {

CanShowResult BaseEventPopManager::CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& limit) {
  CanShowResult result;
  if (auto reason = Judge()) {
    result = CanShowResult::Fail(*reason);
  } else {
    const CoinRuleType type = coinRule->GetCoinRuleType();
    // An amount with fractions is decided as it will be shown and credited: in whole cents. One
    // that rounds to nothing is no offer.
    const float drawn = coinRule->GetValue(limit);
    const float v = isFloat ? RoundToCents(drawn) : drawn;
    if (v > 0) {
      // A doubled offer is decided at half its amount; the cash-event service doubles it back.
      result = popRule.pickCondition == PickCondition::doubleRule
                   ? CanShowResult::Success(currency, isFloat, PickCondition::doubleRule, type, v * 0.5f)
                   : CanShowResult::Success(currency, isFloat, popRule.pickCondition, type, v);
    } else {
      result = CanShowResult::Fail("block by value " + RdmBase::FloatToStirng(v));
    }
  }
  Count(result);
  return result;
}

std::optional<std::string> EventWithRate::Judge() {
  const int r = random_.range(0, 100);
  if (r < rate) return std::nullopt;
  return "block by rate " + std::to_string(r) + " " + std::to_string(rate);
}

std::optional<std::string> EventWithInterval::Judge() {
  if (coolDown != 0) return "block by interval " + std::to_string(coolDown);
  return std::nullopt;
}

void EventWithInterval::Count(const CanShowResult& result) {
  // With interval 2, a shown offer sets coolDown to 2, the next two requests are blocked and lower
  // it to 1 and 0, and the third may show.
  if (result.canShow) coolDown = interval;
  else if (coolDown > 0) --coolDown;
}

std::optional<std::string> EventWithCoolDown::Judge() {
  const std::int64_t now = RdmBase::ToTimestamp(clock_);
  // Strictly more than the interval must pass: with lastTs 1000 and interval 60, second 1060 is
  // still blocked and 1061 passes.
  if (lastTs + interval < now) return std::nullopt;
  return "block by time " + std::to_string(lastTs) + " " + std::to_string(interval) + " " + std::to_string(now);
}

void EventWithCoolDown::Count(const CanShowResult& result) {
  if (result.canShow) lastTs = RdmBase::ToTimestamp(clock_);
}

}  // namespace game::RdmNS
