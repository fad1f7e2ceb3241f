#pragma once

namespace eng {
class Random;
class ClockSource;
}  // namespace eng

namespace game::RdmNS {

class RdmAchievementManager;

// What the offer rules draw on: the random source, the clock (for cool-downs) and the balances
// (for the cash-rule tiers). The client passes the engine's own; tests pass seeded and virtual ones.
struct RuleContext {
  eng::Random* random = nullptr;
  const eng::ClockSource* clock = nullptr;
  const RdmAchievementManager* achievements = nullptr;
};

}  // namespace game::RdmNS
