#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "framework/core/container.hpp"
#include "game/shell/config/manger.hpp"
#include "game/shell/config/tasks.hpp"

namespace game {

class IEntityManager;
class IConfigRead;
class TaskEntityExcute;

enum class ETaskType { EMergeTimes = 1, ELevel = 2, EMergeNumberTimes = 3, EMerge2048 = 4, EAdCount = 100 };

// The day's task list and its progress.
class ITaskM : public IManger {
 public:
  // A new day's list, every task at progress 0 and none claimed.
  virtual void ReCreateTasks() = 0;
  // Adds `factor` to every current task of that type and child type.
  virtual void AddTaskProg(ETaskType mainType, int childType, int factor) = 0;
  // The day's rows in list order: the advertisement task first, then the others by id.
  virtual std::vector<game::Tasks> Tasks() const = 0;
  // Some task is done and its reward not yet claimed.
  virtual bool GetUngainTasksCount() const = 0;
};

class TaskManager final : public ITaskM {
 public:
  using Inject = fw::Inject<IEntityManager, IConfigRead>;
  // The ids of every day's list; 1000 is the advertisement task.
  static constexpr std::int32_t kIds[] = {1, 2, 3, 4, 1000};
  static constexpr std::int32_t kAdTaskId = 1000;

  TaskManager(IEntityManager& entities, IConfigRead& config);

  void ReCreateTasks() override;
  void AddTaskProg(ETaskType mainType, int childType, int factor) override;
  std::vector<game::Tasks> Tasks() const override;
  bool GetUngainTasksCount() const override;
  // Restores the list from the saved progress, or makes a new one on a first run.
  eng::Task<void> Preload(std::any arg) override;
  void Dispose() override {}

  // The stored progress of the first current task of that type and child type (0 when none).
  float Progress(ETaskType mainType, int childType) const;
  int RecreatedTimes() const { return recreated_; }

 private:
  // Adds the row of an id to the list; false (logged) when the configuration has none.
  bool addTask(std::int32_t id);

  IEntityManager& entities_;
  IConfigRead& config_;
  TaskEntityExcute& executor_;
  std::map<int, std::vector<game::Tasks>> tasksByType_;
  std::vector<game::Tasks> tasks_;
  int recreated_ = 0;
};

}  // namespace game
