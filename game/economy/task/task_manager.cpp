/*
 * Keeps the current task rows in two forms: a display list and an index by type that routes
 * progress reports. Rows come from the configuration, while progress and claims live in the
 * executor's saved record under the task id. Preload must fill both containers before a report can
 * find a task, and addTask keeps them in step.
 */
#include "game/economy/task/task_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/shell/config/config_read.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

TaskManager::TaskManager(IEntityManager& entities, IConfigRead& config)
    : entities_(entities), config_(config), executor_(entities.Get<TaskEntityExcute>()) {}

bool TaskManager::addTask(std::int32_t id) {
  const game::Tasks* row = config_.FindTaskData(id);
  if (!row) {
    eng::Log::warning("id:{}", id);
    return false;
  }
  tasksByType_[row->Type].push_back(*row);
  // The advertisement task is shown first, wherever its id stands in the list; the others keep
  // their order.
  if (id == kAdTaskId)
    tasks_.insert(tasks_.begin(), *row);
  else
    tasks_.push_back(*row);
  return true;
}

void TaskManager::ReCreateTasks() {
  tasksByType_.clear();
  tasks_.clear();
  // Only ids with a row enter the saved progress, so a later start never restores an id that
  // has nothing to show.
  std::vector<std::int32_t> ids;
  for (auto id : kIds)
    if (addTask(id)) ids.push_back(id);
  executor_.ResetIds(ids);
  ++recreated_;
}

void TaskManager::AddTaskProg(ETaskType mainType, int childType, int factor) {
  auto it = tasksByType_.find(static_cast<int>(mainType));
  if (it == tasksByType_.end()) return;
  for (const auto& task : it->second) {
    // The child type must match exactly, so a task with child type 0 hears just the reports made
    // with 0.
    if (task.ChildType != childType) continue;
    executor_.ChangeTaskProg(task.id, static_cast<float>(factor));
    // The event carries whether some task is claimable, not a number. A claimed task still gets
    // its progress but sends no event.
    if (!executor_.IsGain(task.id)) KorvexEx::Call(EventToUIRedPoint(GetUngainTasksCount(), "taskreward"));
  }
}

std::vector<game::Tasks> TaskManager::Tasks() const { return tasks_; }

bool TaskManager::GetUngainTasksCount() const {
  // Reaching the target is enough: 3 of 3 counts as done.
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const game::Tasks& t) {
    return !executor_.IsGain(t.id) && executor_.GetProg(t.id) >= static_cast<float>(t.Number);
  });
}

eng::Task<void> TaskManager::Preload(std::any) {
  if (executor_.TasksIds.empty()) {
    ReCreateTasks();
    co_return;
  }
  // Saved ids rebuild the rows alone; ResetIds is not called here, so progress and claims survive
  // a restart.
  tasksByType_.clear();
  tasks_.clear();
  for (auto id : executor_.TasksIds) addTask(id);
  co_return;
}

float TaskManager::Progress(ETaskType mainType, int childType) const {
  auto it = tasksByType_.find(static_cast<int>(mainType));
  if (it == tasksByType_.end()) return 0;
  for (const auto& task : it->second)
    if (task.ChildType == childType) return executor_.GetProg(task.id);
  return 0;
}

}  // namespace game
