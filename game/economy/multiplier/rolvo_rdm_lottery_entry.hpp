#pragma once
#include <functional>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "game/economy/multiplier/lottery_entry.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery.hpp"

namespace game {

// Starts the multiplier wheel spinning as soon as it exists (speeding up from 500 to 5000 units
// a second over 1 s) and, on `Lottery`, lets it coast to a stop; 1 s after it has come to rest
// it reports the multiplier under the marker.
class RolvoRdmLotteryEntry final : public LotteryEntry<RolvoRdmLottery, LotteryParams, LotteryItemViewsHolder> {
 public:
  static constexpr float DECELERATION_FOR_FIRST = 0.865f;
  static constexpr float DECELERATION_FOR_LAST = 0.43f;
  static constexpr int kItemCount = 9;
  static constexpr float kStopDeceleration = 0.95f;
  static constexpr float kStopVelocity = 5000;

  std::function<void()> LotteryPreCompleted;
  std::function<void(float)> LotteryCompleted;

  void Lottery();
  void StartRunning();
  bool Running() const { return running; }
  bool TriggerAction() const { return triggerAction; }

  using LotteryEntry::OnAddItemRequested;
  using LotteryEntry::OnItemCountChangeRequested;
  using LotteryEntry::OnRemoveItemRequested;

 protected:
  void Step() override;
  void OnAllAdaptersInitialized() override;
  void OnAddItemRequested(RolvoRdmLottery& a, int index) override;
  void OnRemoveItemRequested(RolvoRdmLottery& a, int index) override;
  void OnItemCountChangeRequested(RolvoRdmLottery& a, int count) override;
  void onDestroy() override;

 private:
  void changeCount(RolvoRdmLottery& a, int count);
  void hookDeceleration(RolvoRdmLottery& a);
  static void setAxisVelocity(RolvoRdmLottery& a, float v);
  eng::Task<void> stopSequence(eng::CancellationToken token);

  eng::Tween _tweener;
  bool added = false;
  bool running = false;
  bool triggerAction = false;
  float _lotteryVelocity = 0;
  bool sliderHooked_ = false;
  eng::CancellationSource life_;
};

}  // namespace game
