#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

struct ADEvent;
class ItemTask;

// The task screen: the day's five tasks with their progress, each claimed for a rewarded
// advertisement ("Ad_Task") that names the task's cash event. The board is paused while it is open.
class UIRdmTasks final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmTasks";
  static constexpr const char* kItemTemplate = "Assets/Asset/Prefabs/UI/Item/ItemTask.prefab";
  static constexpr const char* kContent = "Panel/Scroll/Viewport/Content";
  static constexpr const char* kPlacement = "Ad_Task";
  static constexpr double kCellSeconds = 0.1;

  struct Reward {
    const char* currency;
    const char* event;
  };
  // By a task id modulo 5.
  static constexpr std::array<Reward, 5> kRewards{{{"PayPal", "TaskPP1"},
                                                   {"Amazon", "TaskAM1"},
                                                   {"PayPal", "TaskPP2"},
                                                   {"Amazon", "TaskAM2"},
                                                   {"PayPal", "TaskPP3"}}};
  static const Reward& RewardOf(int taskId);
  // The row for a position counted from 1.
  static const Reward& RewardAt(int position);

  const std::vector<eng::Handle<ItemTask>>& Cells() const { return items_; }

  void OnGainClick(ItemTask& cell);
  void OnAdEvent(const ADEvent& e);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Task<void> showList(eng::CancellationToken token);

  std::vector<eng::Handle<ItemTask>> items_;
  eng::Handle<ItemTask> claiming_;
  bool held_ = false;
  eng::CancellationSource life_;
};

}  // namespace game
