#pragma once
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The lucky spin's free-spin day and milestones.
// Only the record's GUID for now; the owning feature adds its fields and operations.
struct SpinEntity : BaseEntity {
  static constexpr const char* kName = "SpinEntity";
  static constexpr auto serialFields() { return eng::serial::fields(BaseEntity::serialFields()); }
};

class SpinEntityExecute final : public BaseEntityExcute<SpinEntity> {};

}  // namespace game
