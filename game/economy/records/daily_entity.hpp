#pragma once
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// Daily sign-in and online time.
// Only the record's GUID for now; the owning feature adds its fields and operations.
struct DailyEntity : BaseEntity {
  static constexpr const char* kName = "DailyEntity";
  static constexpr auto serialFields() { return eng::serial::fields(BaseEntity::serialFields()); }
};

class DailyEntityExcute final : public BaseEntityExcute<DailyEntity> {};

}  // namespace game
