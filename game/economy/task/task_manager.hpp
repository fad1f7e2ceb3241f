#pragma once
#include <map>
#include <utility>

#include "game/shell/config/manger.hpp"

namespace game {

enum class ETaskType { EMergeTimes = 1, ELevel = 2, EMergeNumberTimes = 3, EMerge2048 = 4, EAdCount = 100 };

class ITaskM : public IManger {
 public:
  virtual void AddTaskProg(ETaskType mainType, int childType, int factor) = 0;
  // A new day's list, every task at progress 0 and none claimed.
  virtual void ReCreateTasks() = 0;
  // Some task of the day's list is done and not claimed.
  virtual bool GetUngainTasksCount() = 0;
};

// Until the day's task list exists, the service only counts the progress reported to it.
class TaskManager final : public ITaskM {
 public:
  eng::Task<void> Preload(std::any) override { co_return; }
  void AddTaskProg(ETaskType mainType, int childType, int factor) override {
    progress_[{mainType, childType}] += factor;
  }
  void ReCreateTasks() override {
    progress_.clear();
    ++recreated_;
  }
  bool GetUngainTasksCount() override { return false; }
  int RecreatedTimes() const { return recreated_; }
  int Progress(ETaskType mainType, int childType) const {
    auto it = progress_.find({mainType, childType});
    return it == progress_.end() ? 0 : it->second;
  }

 private:
  std::map<std::pair<ETaskType, int>, int> progress_;
  int recreated_ = 0;
};

}  // namespace game
