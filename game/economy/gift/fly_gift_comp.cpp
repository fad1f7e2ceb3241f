#include "game/economy/gift/fly_gift_comp.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/gift/ui_rdm_fly_gift.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

void FlyGiftComp::awake() {
  KorvexEx::Register<EventToUIFlyGift>([this](const EventToUIFlyGift& e) { onState(e); }, life_.token());
}

void FlyGiftComp::start() {
  if (auto* b = go_BtnFlyGift.get()) {
    if (auto* button = b->getComponent<XScaleButton>()) button->OnClick().add([this] { onPress(); });
    b->setActive(false);
  }
}

void FlyGiftComp::onDestroy() {
  life_.cancel();
  if (timer_) timer_->cancel();
  flight_.kill();
}

void FlyGiftComp::FlyGiftStart() {
  if (lastState_ == EFlyGiftState::EStartFly) return;
  restartTimer();
}

void FlyGiftComp::restartTimer() {
  if (timer_) timer_->cancel();
  timer_ = std::make_unique<eng::CancellationSource>();
  // The coordinator counts the play time: reaching it makes it.
  AppManager::Ins();
  timer(timer_->token()).forget("fly gift timer");
}

eng::Task<void> FlyGiftComp::timer(eng::CancellationToken token) {
  int left = kTimerCounts;
  while (left > 0) {
    co_await eng::delay(1.0, eng::TimeBase::Game, token);
    if (AppManager::GameRunning()) --left;
  }
  timer_.reset();
  KorvexEx::Call(EventToUIFlyGift{EFlyGiftState::EStartFly});
}

void FlyGiftComp::onState(const EventToUIFlyGift& e) {
  lastState_ = e.State;
  switch (e.State) {
    case EFlyGiftState::ETimeUp:
    case EFlyGiftState::EEnterNextCycle:
      restartTimer();
      break;
    case EFlyGiftState::EGiftClick:
      flight_.kill();
      if (auto* b = go_BtnFlyGift.get()) b->setActive(false);
      break;
    case EFlyGiftState::EStartFly:
      fly();
      break;
    case EFlyGiftState::ENone:
      break;
  }
}

void FlyGiftComp::fly() {
  auto* panel = RectPanel.get();
  auto* button = go_BtnFlyGift.get();
  if (!panel || !button) return;
  auto& rect = eng::ui::rectOf(*button);
  const float W = panel->size().x, H = panel->size().y, w = rect.size().x;
  button->setActive(true);
  rect.setAnchoredPosition({w / 2 - W / 2 - w, H / 6});
  const float startX = w / 2 - W / 2, endX = W / 2 - w / 2;
  eng::Handle<eng::ui::RectTransform> h(&rect);
  auto moveTo = [h](eng::Vec2 to, float seconds) {
    return eng::tween::to([h] { return h ? h->anchoredPosition() : eng::Vec2{}; },
                          [h](eng::Vec2 v) {
                            if (auto* r = h.get()) r->setAnchoredPosition(v);
                          },
                          to, seconds);
  };
  flight_.kill();
  flight_ = eng::tween::sequence();
  const float low = H / 6, high = H / 4, step = kLegSeconds / 4;
  for (float t : {endX, startX, endX}) {
    flight_.append(moveTo({-t / 2, high}, step));
    flight_.append(moveTo({0, low}, step));
    flight_.append(moveTo({t / 2, high}, step));
    flight_.append(moveTo({t, low}, step));
  }
  flight_.append(moveTo({endX + w, low}, kLeaveSeconds));
  flight_.linkTo(*button);
  flight_.onComplete([] { KorvexEx::Call(EventToUIFlyGift{EFlyGiftState::ETimeUp}); });
}

void FlyGiftComp::onPress() {
  auto* ui = lookup::service<IUI>();
  if (!ui) return;
  // One screen at a time: a second press while it opens or is open does nothing.
  if (ui->IsExistUI(UIRdmFlyGift::kClassName, false) || ui->IsExistWaitUI(UIRdmFlyGift::kClassName)) return;
  try {
    ui->OpenUI<UIRdmFlyGift>();
  } catch (const std::exception& ex) {
    eng::Log::error("FlyGiftComp: {} did not open: {}", UIRdmFlyGift::kClassName, ex.what());
    return;
  }
  KorvexEx::Call(EventToUIFlyGift{EFlyGiftState::EGiftClick});
}

}  // namespace game
