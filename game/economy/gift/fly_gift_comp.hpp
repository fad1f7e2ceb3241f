#pragma once
#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "game/shell/events/event_records.hpp"

namespace eng::ui {
class RectTransform;
}

namespace game {

// The gift that flies across the game screen: after 30 s of play the button sweeps over the
// panel in three waves (30 s) and leaves at the right (2 s); a press opens the fly-gift screen.
// Closing that screen, or the gift leaving unpressed, starts the next 30 s.
class FlyGiftComp final : public eng::Component {
 public:
  static constexpr int kTimerCounts = 30;
  static constexpr float kLegSeconds = 10.0f;
  static constexpr float kLeaveSeconds = 2.0f;

  eng::Handle<eng::ui::RectTransform> RectPanel;
  eng::Handle<eng::GameObject> go_BtnFlyGift;

  // The reward bar starts the timer once the redeem client is open; a flight under way keeps on.
  void FlyGiftStart();
  EFlyGiftState LastState() const { return lastState_; }
  bool TimerRunning() const { return timer_ != nullptr; }
  bool Flying() const { return flight_.isActive(); }

 protected:
  void awake() override;
  // Parts are set after the component is made: the button is bound and hidden when it starts.
  void start() override;
  void onDestroy() override;

 private:
  void restartTimer();
  eng::Task<void> timer(eng::CancellationToken token);
  void onState(const EventToUIFlyGift& e);
  void fly();
  void onPress();

  EFlyGiftState lastState_ = EFlyGiftState::ENone;
  eng::Sequence flight_;
  std::unique_ptr<eng::CancellationSource> timer_;
  eng::CancellationSource life_;
};

}  // namespace game
