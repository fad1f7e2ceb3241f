#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/rdm/rules/coin_rule.hpp"

namespace eng {
class Random;
class ClockSource;
}  // namespace eng

namespace game::RdmNS {

// The rule of one cash event: whether an offer may show now, and what it is worth.
class EventPopManager {
 public:
  virtual ~EventPopManager() = default;
  virtual std::string GetEventName() const = 0;
  // Decides one request and advances the rule's counters.
  virtual CanShowResult CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& limit) = 0;
};

class BaseEventPopManager : public EventPopManager {
 public:
  BaseEventPopManager(PopRule popRule, std::unique_ptr<CoinRule> coinRule)
      : popRule(std::move(popRule)), coinRule(std::move(coinRule)) {}
  std::string GetEventName() const override { return popRule.eventName; }
  CanShowResult CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& limit) override;
  // Why the request is blocked, or none.
  virtual std::optional<std::string> Judge() = 0;
  // Sees every result of this rule, shown or not.
  virtual void Count(const CanShowResult& result) = 0;

  PopRule popRule;
  std::unique_ptr<CoinRule> coinRule;
};

// Shows with a chance of `rate` in 100.
class EventWithRate final : public BaseEventPopManager {
 public:
  EventWithRate(PopRule rule, std::unique_ptr<CoinRule> coin, std::int32_t rate, eng::Random& random)
      : BaseEventPopManager(std::move(rule), std::move(coin)), rate(rate), random_(random) {}
  std::optional<std::string> Judge() override;
  void Count(const CanShowResult&) override {}
  std::int32_t rate;

 private:
  eng::Random& random_;
};

// Shows once, then blocks the next `interval` requests, then shows again. The count of blocked
// requests never goes below zero, so an offer blocked by its value cannot block the event for good.
class EventWithInterval final : public BaseEventPopManager {
 public:
  EventWithInterval(PopRule rule, std::unique_ptr<CoinRule> coin, std::int32_t interval)
      : BaseEventPopManager(std::move(rule), std::move(coin)), interval(interval) {}
  std::optional<std::string> Judge() override;
  void Count(const CanShowResult& result) override;
  std::int32_t interval;
  std::int32_t coolDown = 0;
};

// Needs more than `interval` seconds since the last offer it showed.
class EventWithCoolDown final : public BaseEventPopManager {
 public:
  EventWithCoolDown(PopRule rule, std::unique_ptr<CoinRule> coin, std::int32_t interval, const eng::ClockSource& clock)
      : BaseEventPopManager(std::move(rule), std::move(coin)), interval(interval), clock_(clock) {}
  std::optional<std::string> Judge() override;
  void Count(const CanShowResult& result) override;
  std::int32_t interval;
  std::int64_t lastTs = 0;

 private:
  const eng::ClockSource& clock_;
};

}  // namespace game::RdmNS
