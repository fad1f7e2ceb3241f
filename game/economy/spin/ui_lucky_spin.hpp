#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

struct ADEvent;
struct FXMoney;
struct EventToUIResReward;
class XLabel;
class XProg;
class XScaleButton;
class SpinEntityExecute;

// The lucky spin wheel: one free spin a local day, every further one for a rewarded advertisement
// ("Ad_Spin"). The wheel stops on a PayPal or an Amazon segment, whose cash event goes to the
// cash-event service; spins fill a bar of 12 with gifts at 4, 8 and 12. The board is paused and
// coin flights come here while it is open.
// A spin is paid once it has begun: closing the screen during the turn sends the wheel's event at
// once, and paid spins still waiting for the wheel are spun then too, without the wheel.
class UILuckySpin final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UILuckySpin";
  static constexpr const char* kPlacement = "Ad_Spin";
  static constexpr int kMaxSpinTimes = 12;
  static constexpr float kSpinSeconds = 3.2f;
  static constexpr float kBaseTurn = 1800;  // five whole turns before the stop

  struct Milestone {
    int times;
    const char* button;
  };
  static constexpr std::array<Milestone, 3> kMilestones{{{4, "go_ImgReward1"}, {8, "go_ImgReward2"}, {12, "go_ImgReward3"}}};

  // Where a draw of 0..9 stops the wheel and what it names.
  struct Result {
    float target;  // degrees the wheel turns to, as a positive angle
    const char* currency;
    const char* event;
  };
  static Result ResultOf(int draw, float segmentAngle);

  float SegmentAngle() const { return segmentAngle_; }
  bool Spinning() const { return spinning_; }
  int QueuedSpins() const { return queued_; }

  void OnSpinClick();
  void OnAdEvent(const ADEvent& e);
  void OnMoney(const FXMoney& money);
  void OnResReward(const EventToUIResReward& e);
  void OnMilestoneClick(int times);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Task<void> spin(eng::CancellationToken token);
  // Counts a spin and draws where it stops.
  Result beginSpin(SpinEntityExecute& record);
  void sendEvent(const Result& result);
  // The screen goes: the spin in flight and the paid spins waiting for it send their events.
  void settleSpins();
  void refreshBalances();
  void refreshProg();
  void refreshSpinButton();
  void refreshMilestones();
  void giveMilestone(int times);
  void popIcon(XLabel& label);
  eng::GameObject* part(const char* name) const;

  float segmentAngle_ = 0;
  bool canSpin_ = false;
  bool spinning_ = false;
  int queued_ = 0;  // paid spins waiting for the current one to end
  std::optional<Result> owed_;  // the spin in flight: counted and drawn, its event not sent yet
  bool held_ = false;
  std::array<eng::Tween, 3> shakes_{};
  eng::TweenRef pop_;
  eng::CancellationSource life_;
};

}  // namespace game
