/*
 * Turns pointer events into a click, an up signal and, while held, repeated long-press calls. A
 * press resets the flags and starts the longPress coroutine under routine_; the release decides on
 * the click and then cancels it. Pauses run under life_ instead, so a release does not cut them
 * short.
 */
#include "game/services/widgets/x_long_press_button.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

void XLongPressButton::awake() {
  audio_ = widgetAudio();
  auto s = transform().localScale();
  // An object at zero scale here would otherwise keep animating towards zero, so a scale of one is
  // taken instead.
  initialScale_ = (s.x == 0 && s.y == 0 && s.z == 0) ? eng::Vec3::one() : s;
}

void XLongPressButton::onDestroy() {
  life_.cancel();
  stopRoutine();
}

void XLongPressButton::stopRoutine() {
  if (routine_) routine_->cancel();
  routine_.reset();
}

void XLongPressButton::StopLongPressCallBack() {
  if (LongPressHandler) stopRoutine();
}

void XLongPressButton::onPointerDown(eng::ui::PointerEventData&) {
  longPressTriggered_ = false;
  exited_ = false;
  if (ClickAnim) {
    transform().setLocalScale(eng::Vec3::one());
    eng::tween::scale(transform(), initialScale_ * ClickScaleTarget, ClickDuration);
  }
  if (IsUseAudio && audio_) audio_->SimplePlaySound(AudioName, 0, "ogg");
  if (LongPressHandler) {
    // A second press without a release replaces the running routine, so the repeats never double.
    stopRoutine();
    routine_ = std::make_unique<eng::CancellationSource>();
    longPress(routine_->token()).forget("long press");
  }
}

void XLongPressButton::onPointerExit(eng::ui::PointerEventData&) { exited_ = true; }

void XLongPressButton::onPointerUp(eng::ui::PointerEventData&) {
  if (ClickAnim) {
    transform().setLocalScale(initialScale_ * ClickScaleTarget);
    eng::tween::scale(transform(), 1.0f, ClickDuration);
  }
  // With a handler, a 0.4 s hold clicks and a 1.2 s hold does not. Without one longPress never
  // starts, so even a long hold clicks.
  if (!exited_ && !longPressTriggered_) onClick_.invoke();
  onUp_.invoke();
  if (LongPressHandler) stopRoutine();
}

eng::Task<void> XLongPressButton::longPress(eng::CancellationToken token) {
  // A pause set during an earlier press does not carry over into this one.
  paused_ = false;
  co_await eng::delay(kLongPressDelay, eng::TimeBase::Game, token);
  longPressTriggered_ = true;
  int count = 0;
  while (true) {
    // The count rises only with a call, so a pause leaves no gap: 3 is followed by 4. The handler
    // is tested each time because it may be cleared while the button is held.
    if (!paused_ && LongPressHandler) LongPressHandler(++count);
    co_await eng::delay(kCallInterval, eng::TimeBase::Game, token);
  }
}

void XLongPressButton::TempPauseLongPress(float delaySeconds, std::function<void()> callback) {
  pauseFor(delaySeconds, std::move(callback), life_.token()).forget("long press pause");
}

eng::Task<void> XLongPressButton::pauseFor(float seconds, std::function<void()> callback, eng::CancellationToken token) {
  paused_ = true;
  co_await eng::delayMs(static_cast<int>(seconds * 1000), eng::TimeBase::Game, token);
  paused_ = false;
  if (callback) callback();
}

}  // namespace game
