#include "game/economy/records/tasks_entity.hpp"

#include <algorithm>

namespace game {

void TaskEntityExcute::Load(IPersist& persist) {
  BaseEntityExcute::Load(persist);
  if (Entity.TasksProg.empty()) return;
  TasksIds.clear();
  for (const auto& [id, prog] : Entity.TasksProg) TasksIds.push_back(id);
}

void TaskEntityExcute::ResetIds(const std::vector<std::int32_t>& ids) {
  Entity.HasGain.clear();
  Entity.TasksProg.clear();
  for (auto id : ids) Entity.TasksProg[id] = 0;
  UpdateEntity();
}

float TaskEntityExcute::GetProg(std::int32_t id) const {
  auto it = Entity.TasksProg.find(id);
  return it == Entity.TasksProg.end() ? 0.0f : it->second;
}

void TaskEntityExcute::Save(std::int32_t id, float prog) {
  Entity.TasksProg[id] = prog;
  UpdateEntity();
}

void TaskEntityExcute::ChangeTaskProg(std::int32_t id, float factor) {
  auto it = Entity.TasksProg.find(id);
  if (it == Entity.TasksProg.end()) return;
  Save(id, it->second + factor);
}

void TaskEntityExcute::GainTaskReward(std::int32_t id) {
  Entity.HasGain.push_back(id);
  UpdateEntity();
}

bool TaskEntityExcute::IsGain(std::int32_t taskId) const {
  return std::find(Entity.HasGain.begin(), Entity.HasGain.end(), taskId) != Entity.HasGain.end();
}

}  // namespace game
