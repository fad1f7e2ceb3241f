#pragma once
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The progress and claims of the day's tasks.
// Only the record's GUID for now; the owning feature adds its fields and operations.
struct TasksEntity : BaseEntity {
  static constexpr const char* kName = "TasksEntity";
  static constexpr auto serialFields() { return eng::serial::fields(BaseEntity::serialFields()); }
};

class TaskEntityExcute final : public BaseEntityExcute<TasksEntity> {};

}  // namespace game
