/*
 * Drives the wheel through spin, coast and report. Once the lists are ready, a count request fills
 * them and starts the spin, and Step then writes the tweened speed to them on each frame. Lottery
 * ends that drive with one last push, after which Step only watches for rest and starts
 * stopSequence. The flags running and triggerAction tell these phases apart, and the owner hears
 * of the end through the two callbacks.
 */
#include "game/economy/multiplier/rolvo_rdm_lottery_entry.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"

namespace game {

void RolvoRdmLotteryEntry::setAxisVelocity(RolvoRdmLottery& a, float v) {
  a.setVelocity(a.params().direction == eng::ui::RecyclingList::Direction::Horizontal ? eng::Vec2{v, 0}
                                                                                        : eng::Vec2{0, v});
}

void RolvoRdmLotteryEntry::hookDeceleration(RolvoRdmLottery& a) {
  if (eng::Transform* t = a.transform().find("DecelerationRateSlider"))
    if (auto* slider = t->gameObject().getComponent<eng::ui::Slider>()) {
      slider->setValue(a.decelerationRate());
      // Lottery calls this method again, so the flag prevents a second listener on a later pass.
      // The listener holds a handle because the slider may outlive the list.
      if (!sliderHooked_) {
        sliderHooked_ = true;
        eng::Handle<RolvoRdmLottery> list(&a);
        slider->onValueChanged().add([list](float v) {
          if (RolvoRdmLottery* l = list.get()) l->setDecelerationRate(v);
        });
      }
    }
  if (eng::Transform* t = transform().find("DecelerationRateText"))
    if (auto* text = t->gameObject().getComponent<eng::ui::Label>()) text->setEnabled(true);
}

void RolvoRdmLotteryEntry::OnAllAdaptersInitialized() {
  for (RolvoRdmLottery* a : adapters()) hookDeceleration(*a);
  OnItemCountChangeRequested(kItemCount);
}

void RolvoRdmLotteryEntry::OnItemCountChangeRequested(RolvoRdmLottery& a, int count) { changeCount(a, count); }
void RolvoRdmLotteryEntry::OnAddItemRequested(RolvoRdmLottery& a, int) { changeCount(a, a.itemsCount() + 1); }
void RolvoRdmLotteryEntry::OnRemoveItemRequested(RolvoRdmLottery& a, int) { changeCount(a, a.itemsCount() - 1); }

// A change of count also restarts the speed ramp, since the reset wheel has to be spinning again.
void RolvoRdmLotteryEntry::changeCount(RolvoRdmLottery& a, int count) {
  a.ChangeItemsCountWithChecks(count);
  eng::Log::info("ChangeItemsCountWithChecksInternal count : {}, new count : {}", count, a.itemsCount());
  added = true;
  StartRunning();
}

void RolvoRdmLotteryEntry::StartRunning() {
  running = true;
  // The old tween goes first, or two of them would write _lotteryVelocity at once. InQuad starts
  // gently: halfway through the second the speed is 500 + 4500 * 0.25 = 1625.
  _tweener.kill();
  _lotteryVelocity = 500;
  _tweener = eng::tween::to([this] { return _lotteryVelocity; }, [this](float v) { _lotteryVelocity = v; }, 5000.0f, 1.0f)
                 .setEase(eng::Ease::InQuad)
                 .linkTo(gameObject());
}

void RolvoRdmLotteryEntry::Step() {
  auto lists = adapters();
  // Writing the speed on each frame overrides the list's own slowing, which takes effect only once
  // running is false.
  if (added && running)
    for (RolvoRdmLottery* a : lists) setAxisVelocity(*a, -_lotteryVelocity);
  if (running || !triggerAction || lists.empty()) return;
  const eng::Vec2 v = lists.front()->velocity();
  // The test is on squared speed, so 1e-10 means slower than 0.00001 units a second. Only the
  // first list is measured, the same one whose multiplier is reported.
  if (v.x * v.x + v.y * v.y >= 1e-10f) return;
  // Cleared before the sequence starts, so that the next frame at rest doesn't start another.
  triggerAction = false;
  eng::Log::info("Lottery Stop");
  stopSequence(life_.token()).forget("multiplier wheel stop");
}

void RolvoRdmLotteryEntry::Lottery() {
  // A second call while the wheel is still coasting changes nothing.
  if (triggerAction) return;
  _tweener.kill(false);
  // With running still true, Step would overwrite the push below on the next frame. The push is
  // 5000 even when the ramp has only reached 1625.
  running = false;
  triggerAction = true;
  for (RolvoRdmLottery* a : adapters()) {
    a->setDecelerationRate(kStopDeceleration);
    hookDeceleration(*a);
    setAxisVelocity(*a, -kStopVelocity);
  }
}

// LotteryPreCompleted fires at rest, the sound follows at 100 ms and the result at 100 + 900 =
// 1000 ms. The token is checked after each wait because onDestroy may have cancelled it meanwhile,
// and the callbacks belong to this component.
eng::Task<void> RolvoRdmLotteryEntry::stopSequence(eng::CancellationToken token) {
  if (LotteryPreCompleted) LotteryPreCompleted();
  co_await eng::delayMs(100, eng::TimeBase::Game, token);
  if (token.isCancelled()) co_return;
  if (auto* core = fw::Core::main())
    if (auto* audio = core->container().tryResolve<IAudio>()) audio->SimplePlaySound("lottery_2", 0, "mp3");
  co_await eng::delayMs(900, eng::TimeBase::Game, token);
  if (token.isCancelled()) co_return;
  auto lists = adapters();
  if (LotteryCompleted && !lists.empty()) LotteryCompleted(lists.front()->selectedMulti);
}

void RolvoRdmLotteryEntry::onDestroy() {
  life_.cancel();
  _tweener.kill();
}

}  // namespace game
