#pragma once
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The lottery's results, the player's number groups and the last settlement.
// Only the record's GUID for now; the owning feature adds its fields and operations.
struct LottoEntity : BaseEntity {
  static constexpr const char* kName = "LottoEntity";
  static constexpr auto serialFields() { return eng::serial::fields(BaseEntity::serialFields()); }
};

class LottoEntityExecute final : public BaseEntityExcute<LottoEntity> {};

}  // namespace game
