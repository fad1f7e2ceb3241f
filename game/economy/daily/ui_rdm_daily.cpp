/*
 * Runs the daily screen, which joins the sign-in calendar with the rewards for time spent online.
 * On start it pauses the board, fills the sign-in cells from the daily record and calls
 * showOnline, which draws the icons and the bar and starts the countdown to the next reward.
 * Signing and claiming both update the record, send an FX event, refresh the red point and close
 * the screen. The countdown has its own cancellation source and the icon animations use the one of
 * the screen, so the countdown can be stopped or restarted alone.
 */
#include "game/economy/daily/ui_rdm_daily.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/daily/daily_red_point.hpp"
#include "game/economy/daily/item_sign.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/entity/record_lookup.hpp"
#include "game/shell/ex/screen_sound.hpp"
#include "game/shell/time/server_now.hpp"

namespace game {

namespace {

using lookup::playSound;
using lookup::service;

DailyEntityExcute* dailyRecord() { return lookup::record<DailyEntityExcute>(); }

// Accepts a null parent and an index past the end, so lookups can be chained and checked once at
// the last step.
eng::Transform* childAt(eng::Transform* t, std::size_t i) { return t && i < t->childCount() ? t->child(i) : nullptr; }

// The length of the duration table is the day's reward limit: a gained count below it is a valid
// index of the next threshold, and a count equal to it means that none is left.
constexpr int kRewards = static_cast<int>(GameConst::OnlineDuration.size());

}  // namespace

UIRdmDaily::UIRdmDaily() : app_(&AppManager::Ins()) {}

// The bar has three equal stretches and starts to fill after the first reward. With one reward
// gained and half of the next threshold reached it gives (0.5 + 0) / 3, about 0.17; with two
// gained and the threshold reached, (1 + 1) / 3, about 0.67. A threshold of zero or less counts as
// reached, and the clamp holds the result within 0 and 1.
float UIRdmDaily::FillOf(int gained, double online, double threshold) {
  if (gained >= kRewards) return 1.0f;
  if (gained <= 0) return 0.0f;
  const double share = threshold > 0 ? online / threshold : 1.0;
  return static_cast<float>(std::clamp((share + (gained - 1)) / 3.0, 0.0, 1.0));
}

eng::GameObject* UIRdmDaily::part(const char* name) const {
  auto* t = transform().find(std::string("Panel/") + name);
  return t ? &t->gameObject() : nullptr;
}

void UIRdmDaily::awake() {
  if (auto* o = part("go_BtnClose"))
    if (auto* b = o->getComponent<XScaleButton>()) b->OnClick().add([this] { OnCloseClick(); });
  if (auto* o = part("go_BtnClaim"))
    if (auto* b = o->getComponent<XScaleButton>()) b->OnClick().add([this] { OnClaimClick(); });
}

void UIRdmDaily::start() {
  playSound("ui_pop_open");
  AppManager::Pause(kClassName);
  held_ = true;
  auto* daily = dailyRecord();
  auto* container = part("go_ContainerItems");
  eng::SpritePtr sprite;
  if (auto* o = part("go_SprProvidepp"))
    if (auto* img = o->getComponent<eng::ui::Image>()) sprite = img->sprite();
  if (daily && container) {
    const std::int64_t now = ServerNowOrDevice();
    for (int d = 1; d <= DailyEntityExcute::kSignDays; ++d) {
      // Days count from 1 and children from 0, so day 1 sits in child 0. A day without a cell in
      // the layout is skipped.
      auto* t = childAt(&container->transform(), static_cast<std::size_t>(d - 1));
      auto* cell = t ? t->gameObject().getComponent<ItemSign>() : nullptr;
      if (!cell) continue;
      cell->Set(sprite, EDailyType::EPP, d, daily->GetSignStatus(now, d), [this](ItemSign& c) { OnSign(c); });
    }
  }
  showOnline();
}

// Cancelling the tokens ends the waiting coroutines, but a shake that already runs has no token
// and must be killed through its slot.
void UIRdmDaily::onDestroy() {
  life_.cancel();
  stopCountdown();
  for (auto& s : shakes_) s.kill();
  if (held_) AppManager::Resume(kClassName);
  held_ = false;
}

void UIRdmDaily::closeScreen() {
  if (_isClosing) return;
  stopCountdown();
  _isClosing = true;
  Close();
}

void UIRdmDaily::OnCloseClick() {
  if (_isClosing) return;
  closeScreen();
  playSound("ui_pop_close");
}

void UIRdmDaily::OnSign(ItemSign& cell) {
  if (_isClosing) return;
  if (cell.DailyType() == EDailyType::EPP)
    if (auto* fx = service<IFX>()) fx->SendEvent("PayPal", "SignPP");
  playSound("ui_pop_close");
  const std::int64_t now = ServerNowOrDevice();
  if (auto* daily = dailyRecord()) {
    daily->SureSignIn(now);
    // Worked out after the sign-in is stored, so the point reflects the new state; it can stay lit
    // for an online reward that still waits.
    KorvexEx::Call(EventToUIRedPoint(DailyRedPoint(*daily, now), "onlinereward"));
  }
  // Closing is the last thing the sign does: the screen may be gone after it.
  OnCloseClick();
}

void UIRdmDaily::OnClaimClick() {
  auto* daily = dailyRecord();
  // The claim button is visible during the countdown too, so a press before a reward is due has to
  // be refused here.
  if (_isClosing || !daily || daily->OnlineCanGainTimes() <= 0) return;
  daily->OnlineRewardGainOnce();
  if (auto* fx = service<IFX>()) fx->SendEvent("Amazon", "OnlineAM");
  // The thresholds are compared with the online time since the last claim, so the time has to
  // start afresh for the next reward.
  app_->ClearOnlineDuration();
  KorvexEx::Call(EventToUIRedPoint(DailyRedPoint(*daily, ServerNowOrDevice()), "onlinereward"));
  closeScreen();
}

void UIRdmDaily::stopCountdown() {
  countdown_.cancel();
  // A cancelled source stays cancelled, so a new one is needed before the next countdown can take
  // a usable token.
  countdown_ = eng::CancellationSource{};
}

void UIRdmDaily::showOnline() {
  stopCountdown();
  auto* daily = dailyRecord();
  if (!daily) return;
  showIcons(daily->OnlineCanGainTimes(), true);
  showFill();
  auto* claim = part("go_BtnClaim");
  // With the last reward taken there is no next threshold to count towards, so the button goes and
  // no countdown starts.
  if (daily->TodayGainOnlineTimes() >= kRewards) {
    if (claim) claim->setActive(false);
    return;
  }
  if (claim) claim->setActive(true);
  countdown(countdown_.token()).forget("daily countdown");
}

void UIRdmDaily::showIcons(int canGain, bool firstShow) {
  auto* daily = dailyRecord();
  auto* group = part("go_AmzIcons");
  if (!daily || !group) return;
  // The icons fall into three groups by index. With one reward claimed and one waiting, icon 0
  // gets its claimed mark, icon 1 is enabled and shakes, and the later ones are grey.
  // OnlineDuration must have an entry for each of the kIcons icons.
  const int a = daily->TodayGainOnlineTimes();
  for (int i = 0; i < kIcons; ++i) {
    auto* icon = childAt(&group->transform(), static_cast<std::size_t>(i));
    if (!icon) continue;
    const bool earned = i < canGain + a;
    const bool claimed = i < a;
    if (auto* mark = childAt(icon, 1)) mark->gameObject().setActive(claimed);
    CompEx::SetEnable(icon->gameObject(), earned);
    // The table holds seconds and the division drops the remainder: 300 shows as 5m, and 90 would
    // show as 1m.
    if (auto* t = childAt(icon, 2))
      if (auto* l = t->gameObject().getComponent<eng::ui::Label>())
        l->setText(fmt::format("{}m", GameConst::OnlineDuration[static_cast<std::size_t>(i)] / 60));
    shakeIcon(i, earned && !claimed, !earned, firstShow, life_.token()).forget("daily icon shake");
  }
}

// Two nested nodes share the work: the icon's first child moves up and down, and that node's first
// child turns. The grey state is set before the wait, so the icon looks right from the first
// frame.
eng::Task<void> UIRdmDaily::shakeIcon(int index, bool earned, bool greyed, bool firstShow, eng::CancellationToken token) {
  auto* group = part("go_AmzIcons");
  auto* icon = group ? childAt(&group->transform(), static_cast<std::size_t>(index)) : nullptr;
  auto* moving = childAt(icon, 0);
  auto* shaking = childAt(moving, 0);
  if (!moving || !shaking) co_return;
  CompEx::SetEnable(shaking->gameObject(), !greyed);
  if (firstShow) {
    co_await eng::delay(1.0, eng::TimeBase::Game, token);
    // A cancelled wait can mean that the screen is being destroyed, so nothing of it may be
    // touched after this point.
    if (token.isCancelled()) co_return;
  }
  auto& slot = shakes_[static_cast<std::size_t>(index)];
  // The previous animation may have stopped halfway. Killing it and resetting position and
  // rotation lets an icon that no longer shakes come to rest straight.
  slot.kill();
  eng::tween::killTarget(*moving);
  moving->setLocalPosition({0, 0, 0});
  shaking->setLocalRotation(0);
  if (!earned) co_return;
  // One round lasts 0.15 + 0.5 + 0.15 + 1.0 = 1.8 seconds: up, shake, down, rest. It is kept in
  // the slot so that a later call or onDestroy can kill it.
  auto seq = eng::tween::sequence();
  seq.append(eng::tween::localMoveY(*moving, 20, 0.15f))
      .append(eng::tween::shakeRotation(*shaking, 0.5f, {.strength = 40, .vibrato = 50, .randomness = 40, .fadeOut = true}))
      .append(eng::tween::localMoveY(*moving, 0, 0.15f))
      .appendInterval(1.0f);
  seq.setLoops(-1).linkTo(gameObject());
  slot = seq;
}

void UIRdmDaily::setFill(float amount) {
  if (auto* o = part("go_Bar/go_Fill"))
    if (auto* img = o->getComponent<eng::ui::Image>()) img->setFillAmount(amount);
}

void UIRdmDaily::showFill() {
  auto* daily = dailyRecord();
  if (!daily) return;
  const int a = daily->TodayGainOnlineTimes();
  // Returns before the table is read, since a full count would be an index past its end.
  if (a >= kRewards) {
    setFill(1);
    if (auto* claim = part("go_BtnClaim")) claim->setActive(false);
    return;
  }
  const double threshold = a >= 0 ? GameConst::OnlineDuration[static_cast<std::size_t>(a)] : 1;
  setFill(FillOf(a, static_cast<double>(app_->OnlineTotalDuration()), threshold));
}

eng::Task<void> UIRdmDaily::countdown(eng::CancellationToken token) {
  auto* daily = dailyRecord();
  if (!daily) co_return;
  const int g = daily->TodayGainOnlineTimes();
  if (g < 0 || g >= kRewards) co_return;
  const std::int64_t max = GameConst::OnlineDuration[static_cast<std::size_t>(g)];
  auto* time = part("go_TxtTime");
  auto* caption = part("go_TxtClaim");
  if (time) time->setActive(true);
  if (caption) caption->setActive(false);
  // Ends when the online time reaches the threshold or the record already reports a reward to
  // claim. In the second case the body never runs and the claim caption appears at once.
  while (app_->OnlineTotalDuration() < max && daily->OnlineCanGainTimes() <= 0) {
    setFill(FillOf(g, static_cast<double>(app_->OnlineTotalDuration()), static_cast<double>(max)));
    if (time)
      if (auto* l = time->getComponent<eng::ui::Label>())
        l->setText(TimeUtil::FormatSecToMaohao(max - app_->OnlineTotalDuration()));
    // Each pass reads the online time again instead of counting down a local number, so a late
    // wake-up cannot add up to a wrong display.
    co_await eng::delay(1.0, eng::TimeBase::Game, token);
    if (token.isCancelled()) co_return;
  }
  if (time) time->setActive(false);
  if (caption) caption->setActive(true);
  // The loop has ended because a reward is due, so one claimable icon is passed directly: with two
  // gained, icon 2 starts to shake. The false skips the opening delay of one second.
  showIcons(1, false);
  showFill();
}

}  // namespace game
