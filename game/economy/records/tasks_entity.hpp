#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The progress and claims of the day's tasks.
struct TasksEntity : BaseEntity {
  static constexpr const char* kName = "TasksEntity";

  std::map<std::int32_t, float> TasksProg;  // task id -> progress
  std::vector<std::int32_t> HasGain;        // ids whose reward was claimed

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("TasksProg", &TasksEntity::TasksProg), field("HasGain", &TasksEntity::HasGain),
                               BaseEntity::serialFields());
  }
};

// The task record's executor. `TasksIds` (not saved) are the ids found in the saved progress at
// load, in the map's order; empty on a first run.
class TaskEntityExcute final : public BaseEntityExcute<TasksEntity> {
 public:
  void Load(IPersist& persist) override;
  // A new list: no claims, every given id at progress 0. TasksIds stays as it was.
  void ResetIds(const std::vector<std::int32_t>& ids);
  float GetProg(std::int32_t id) const;
  void Save(std::int32_t id, float prog);
  // Only for an id of today's list (saves only then).
  void ChangeTaskProg(std::int32_t id, float factor);
  void GainTaskReward(std::int32_t id);
  bool IsGain(std::int32_t taskId) const;

  std::vector<std::int32_t> TasksIds;
};

}  // namespace game
