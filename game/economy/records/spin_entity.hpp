#pragma once
#include <cstdint>
#include <vector>

#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The lucky spin's free-spin day and milestones.
struct SpinEntity : BaseEntity {
  static constexpr const char* kName = "SpinEntity";

  std::int32_t Id = 1;
  std::int64_t LastTimeStampDays = 0;  // local day number of the last free spin
  std::int32_t SpinTimes = 0;          // spins in the current milestone cycle
  std::vector<std::int32_t> GainOtherReward;  // milestones taken in this cycle

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("Id", &SpinEntity::Id), field("LastTimeStampDays", &SpinEntity::LastTimeStampDays),
                               field("SpinTimes", &SpinEntity::SpinTimes),
                               field("GainOtherReward", &SpinEntity::GainOtherReward), BaseEntity::serialFields());
  }
};

// The spin record's executor. It has no day reset: the free spin is tied to the stored day number.
class SpinEntityExecute final : public BaseEntityExcute<SpinEntity> {
 public:
  std::int32_t SpinTimes() const { return Entity.SpinTimes; }
  // The list itself, not a copy.
  std::vector<std::int32_t>& GainOtherReward() { return Entity.GainOtherReward; }

  void Load(IPersist& persist) override { BaseEntityExcute::Load(persist); }
  void UpdateDb() { UpdateEntity(); }
  // Today's free spin is used.
  bool IsNeedAd(std::int64_t timestamp) const;
  void UpdateFreeTimeStamp(std::int64_t timestamp);
  void SpinOnce();
  void SureGainOtherReward(std::int32_t times);
  void ClearTimes();
  void PassOneDay() {}
};

}  // namespace game
