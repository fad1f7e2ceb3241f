#pragma once
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The submitted redeem orders.
// Only the record's GUID for now; the owning feature adds its fields and operations.
struct ShopEntity : BaseEntity {
  static constexpr const char* kName = "ShopEntity";
  static constexpr auto serialFields() { return eng::serial::fields(BaseEntity::serialFields()); }
};

class ShopEntityExecute final : public BaseEntityExcute<ShopEntity> {};

}  // namespace game
