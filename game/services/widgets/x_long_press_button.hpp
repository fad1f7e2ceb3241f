#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/signal.hpp"

namespace game {

class IAudio;

// A button that also repeats while held: after a second's press it calls the long-press handler
// ten times a second with the repeat count; a release after a long press or off the button
// raises no click.
class XLongPressButton final : public eng::Component,
                               public eng::ui::PointerDownHandler,
                               public eng::ui::PointerUpHandler,
                               public eng::ui::PointerExitHandler {
 public:
  static constexpr double kLongPressDelay = 1.0;
  static constexpr double kCallInterval = 0.1;

  std::string AudioName = "click";
  bool ClickAnim = true;
  bool IsUseAudio = true;
  float ClickDuration = 0.2f;
  float ClickScaleTarget = 1.2f;
  std::function<void(int)> LongPressHandler;

  eng::ui::Signal<>& OnClick() { return onClick_; }
  eng::ui::Signal<>& UpHandler() { return onUp_; }
  void StopLongPressCallBack();
  void SwitchClickAnim(bool on) { ClickAnim = on; }
  // Holds the repeats for `delaySeconds` of game time, then lets them go on and calls back.
  void TempPauseLongPress(float delaySeconds, std::function<void()> callback);

  void onPointerDown(eng::ui::PointerEventData& e) override;
  void onPointerUp(eng::ui::PointerEventData& e) override;
  void onPointerExit(eng::ui::PointerEventData& e) override;

 protected:
  void awake() override;
  void onDisable() override { stopRoutine(); }
  void onDestroy() override;

 private:
  eng::Task<void> longPress(eng::CancellationToken token);
  eng::Task<void> pauseFor(float seconds, std::function<void()> callback, eng::CancellationToken token);
  void stopRoutine();

  eng::ui::Signal<> onClick_, onUp_;
  eng::Vec3 initialScale_ = eng::Vec3::one();
  std::unique_ptr<eng::CancellationSource> routine_;
  eng::CancellationSource life_;
  bool longPressTriggered_ = false, exited_ = false, paused_ = false;
  IAudio* audio_ = nullptr;
};

}  // namespace game
