/*
 * Shows the task list and pays a task's reward once its advertisement has been watched. start
 * pauses the board and launches showList, which builds the cells one by one. A press on a cell
 * goes to OnGainClick, which remembers the cell and asks for the advertisement; the payment waits
 * for OnAdEvent. The life_ token ties both the event registration and the running list to the
 * screen's life.
 */
#include "game/economy/task/ui_rdm_tasks.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/economy/task/item_task.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {

using lookup::service;

// In C++ the remainder takes the sign of the left operand, so -1 % 5 is -1; adding 5 makes it 4, a
// valid index into the reward table.
int mod5(int v) { return ((v % 5) + 5) % 5; }

// Borrows the sprite from an image already placed in the screen; a missing node or image gives
// null.
eng::SpritePtr spriteAt(eng::Transform& root, const char* path) {
  if (auto* t = root.find(path))
    if (auto* img = t->gameObject().getComponent<eng::ui::Image>()) return img->sprite();
  return nullptr;
}

}  // namespace

// Task id 7 gives index 2, which is TaskPP2.
const UIRdmTasks::Reward& UIRdmTasks::RewardOf(int taskId) { return kRewards[static_cast<std::size_t>(mod5(taskId))]; }
// Positions 1 and 6 both give row 0, and position 0 wraps to row 4.
const UIRdmTasks::Reward& UIRdmTasks::RewardAt(int position) {
  return kRewards[static_cast<std::size_t>(mod5(position - 1))];
}

void UIRdmTasks::awake() {
  screen_parts::onClickAt<XScaleButton>(transform(), "Panel/BtnReturn", [this] { Close(); });
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnAdEvent(e); }, life_.token());
}

void UIRdmTasks::start() {
  if (auto* audio = service<IAudio>()) audio->SimplePlaySound("task_open", 0, "mp3");
  AppManager::Pause(kClassName);
  held_ = true;
  showList(life_.token()).forget("task list");
}

void UIRdmTasks::onDestroy() {
  life_.cancel();
  claiming_ = {};
  // held_ is set in start, so a screen destroyed before it started does not resume a pause it
  // never took.
  if (held_) AppManager::Resume(kClassName);
  held_ = false;
}

eng::Task<void> UIRdmTasks::showList(eng::CancellationToken token) {
  items_.clear();
  auto* tasks = service<ITaskM>();
  auto* entities = service<IEntityManager>();
  auto* assets = service<fw::AssetLoader>();
  auto* content = transform().find(kContent);
  if (!tasks || !entities || !assets || !content) {
    eng::Log::error("UIRdmTasks: the list cannot be shown (a service or the list's content is missing)");
    co_return;
  }
  auto& executor = entities->Get<TaskEntityExcute>();
  const eng::SpritePtr pp = spriteAt(transform(), "Panel/Icons/IconPP");
  const eng::SpritePtr am = spriteAt(transform(), "Panel/Icons/IconAM");
  for (const auto& row : tasks->Tasks()) {
    auto* obj = assets->instantiate(kItemTemplate, content);
    auto* cell = obj ? obj->getComponent<ItemTask>() : nullptr;
    if (!cell) {
      eng::Log::error("UIRdmTasks: the cell template {} has no ItemTask", kItemTemplate);
      // A broken template would fail for each row, so the list stops here instead of logging once
      // per task.
      co_return;
    }
    // Named by task, so that a cell can be found by the task it shows.
    obj->setName("Task" + std::to_string(row.id));
    cell->Init(row, executor.GetProg(row.id), row.Number, row.TaskInfo, executor.IsGain(row.id),
               [this](ItemTask& c) { OnGainClick(c); });
    // The icon follows the same task id as the reward it stands for.
    cell->SetIcon(std::string(RewardOf(row.id).currency) == "PayPal" ? pp : am);
    // Stored before the wait below, so Cells() grows while the list is still appearing.
    items_.emplace_back(cell);
    obj->transform().setLocalScale({0, 0, 0});
    eng::tween::scale(obj->transform(), 1.0f, 0.3f).setEase(eng::Ease::OutBack);
    // Cells start 0.1 seconds apart but grow for 0.3, so neighbours overlap. onDestroy cancels
    // this wait through the token.
    co_await eng::delay(kCellSeconds, eng::TimeBase::Game, token);
  }
}

void UIRdmTasks::OnGainClick(ItemTask& cell) {
  // Set before the advertisement is requested, because the later event names the placement but not
  // the cell. A press on another cell replaces this one.
  claiming_ = &cell;
  if (auto* ad = service<IAD>()) ad->ShowRewardAd(kPlacement, false).forget("task advertisement");
}

void UIRdmTasks::OnAdEvent(const ADEvent& e) {
  if (e.Status != ADStatus::GIVEN || e.UnitID != kPlacement) return;
  auto* cell = claiming_.get();
  // Cleared before the payment, so a repeated GIVEN event finds no cell and pays nothing.
  claiming_ = {};
  if (!cell) return;
  auto* entities = service<IEntityManager>();
  if (!entities) return;
  auto& executor = entities->Get<TaskEntityExcute>();
  const auto& task = cell->Task();
  // One reward per task: a second reward for a claimed task pays nothing.
  if (executor.IsGain(task.id)) return;
  // The claim is recorded before the reward event goes out, so the IsGain test above already stops
  // another payment for this task.
  executor.GainTaskReward(task.id);
  cell->SetBtnEnable(false);
  cell->GainSuc(true, true);
  const auto& reward = RewardOf(task.id);
  if (auto* fx = service<IFX>()) fx->SendEvent(reward.currency, reward.event);
  auto* tasks = service<ITaskM>();
  // Asked after the claim is recorded, so the task just paid no longer keeps the red point lit.
  KorvexEx::Call(EventToUIRedPoint(tasks && tasks->GetUngainTasksCount(), "taskreward"));
}

}  // namespace game
