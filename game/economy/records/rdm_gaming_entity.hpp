#pragma once
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// Account e-mails, waiting periods, redeem tickets, trophy gifts and one-time flags of the reward economy.
// Only the record's GUID for now; the owning feature adds its fields and operations.
struct RdmGamingEntity : BaseEntity {
  static constexpr const char* kName = "RdmGamingEntity";
  static constexpr auto serialFields() { return eng::serial::fields(BaseEntity::serialFields()); }
};

class RdmGlobalEntityExcute final : public BaseEntityExcute<RdmGamingEntity> {};

}  // namespace game
