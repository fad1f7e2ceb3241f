/*
 * Runs the reward bar: it decides which buttons are visible, keeps balances and red points
 * current, and sends a press on to the right screen. The awake step finds the parts and services,
 * onEnable starts the timers and event handlers, and start binds the presses and makes the first
 * pass over the checks. Visibility hangs on fx_->FxReady(), plus a delay for the daily and lottery
 * buttons. Timers and handlers end with each disabling through enabled_, while coin flights,
 * delayed refreshes and screen openings run under life_, which ends at destruction. Presses pass
 * the server time check and then go through open(), which turns away repeats.
 */
#include "game/board/rdm/ui_game_main_rdm_btns.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/board/rdm/lotto_draw_state.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/gift/fly_gift_comp.hpp"
#include "game/economy/gift/time_gift.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "game/shell/ui/guide_steps.hpp"
#include "game/shell/ui/label_icon_pop.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

using screen_parts::part;
using lookup::service;

namespace {

constexpr const char* kShopPP = "UIRdmShopPP";
constexpr const char* kShopAM = "UIRdmShopAM";
constexpr const char* kWaitPP = "UIRdmWalletPrePP";
constexpr const char* kWaitAM = "UIRdmWalletPreAM";
constexpr const char* kCashoutPP = "UIRdmCashoutPP";
constexpr const char* kCashoutAM = "UIRdmCashoutAM";
constexpr const char* kDaily = "UIRdmDaily";
constexpr const char* kSpin = "UILuckySpin";
constexpr const char* kTasks = "UIRdmTasks";
constexpr const char* kLotto = "UIRdmLotto";

IEntityManager* entities() { return service<IEntityManager>(); }

// Gives 0 when there is no clock. The press handlers call serverTimeOk() first, so a deadline is
// not computed from that 0.
std::int64_t serverNow() {
  auto clock = TimeUtil::ServerTimeData();
  return clock ? clock->TimeStamp() : 0;
}

// An empty top name counts as the game screen, so coins fly when nothing is stacked over the
// board. Without the animation service the answer is false.
bool topIsGame() {
  auto* anim = service<IRewardAnim>();
  if (!anim) return false;
  const std::string top = anim->GetTopUI();
  return top.empty() || top == "UIGame";
}

}  // namespace

eng::GameObject* UIGameMainRdmBtns::Part(const std::string& name) const {
  return screen_parts::objectAt(transform(), name);
}

// The paths must match the names buildRdmBar gives its objects, including the spelling
// "GudieTarget". The parts are kept as handles and tested at each use, because an object can go
// before the bar does.
void UIGameMainRdmBtns::bindParts() {
  auto& r = transform();
  BtnPP = part<XLabel>(r, "BtnPP");
  BtnDa = part<XLabel>(r, "BtnDa");
  BtnSpin = part<XScaleButton>(r, "BtnSpin");
  BtnDaily = part<XScaleButton>(r, "BtnDaily");
  BtnTask = part<XScaleButton>(r, "BtnTask");
  BtnLotto = part<XScaleButton>(r, "BtnLotto");
  timeGift_ = part<TimeGift>(r, "TimeGift");
  flyGift_ = part<FlyGiftComp>(r, "FlyGift");
  GuideMask_ = part<GuideMask>(r, "GuideMask");
  GudieTarget = screen_parts::object(r, "BtnPP/GudieTarget");
  HandFit = screen_parts::object(r, "GuideMask/HandFit");
  go_Spinicon1 = screen_parts::object(r, "BtnSpin/go_Spinicon1");
}

void UIGameMainRdmBtns::awake() {
  fx_ = service<IFX>();
  ui_ = service<IUI>();
  bindParts();
  // With 0 the lottery button waits for the redeem client alone; the very first game raises this
  // to 120 seconds. The flag is cleared at once, so the next awake, even in the same run, gets no
  // delay.
  lottoDelay_ = 0;
  if (auto* e = entities()) {
    auto& game = e->GameEntityExcute();
    eng::Log::info("btn lotto first game : {}", game.FirstGame() ? "True" : "False");
    if (game.FirstGame()) {
      game.SetFirstGame(false);
      lottoDelay_ = kFirstGameLottoDelay;
    }
  }
  if (auto* g = GuideMask_.get()) {
    // A press through the mask's hole takes the same path as a press on the PayPal pill, and
    // OnBtnPP is what closes the guide.
    g->clickAction = [this] { OnBtnPP(); };
    g->Init();
  }
  // Hidden until their checks show them with their pop.
  if (auto* b = BtnDaily.get()) b->gameObject().setActive(false);
  if (auto* b = BtnLotto.get()) b->gameObject().setActive(false);
}

void UIGameMainRdmBtns::onEnable() {
  // A cancelled source stays cancelled, so each enabling needs a new one; handlers registered with
  // the old token would be dead from the start.
  enabled_ = eng::CancellationSource();
  auto token = enabled_.token();
  auto& scheduler = eng::Scheduler::of(engine());
  // Real time keeps this check going while game time is held, and the delays it tests are measured
  // on the realtime clock too. The spin icon below turns on game time.
  check_ = scheduler.interval(1.0, eng::TimeBase::Real, [this] { check(); });
  spin_ = scheduler.interval(3.0, eng::TimeBase::Game, [this] { turnSpinIcon(); });
  KorvexEx::Register<EventToUIRedPoint>([this](const EventToUIRedPoint& e) { onRedPoint(e); }, token);
  KorvexEx::Register<FXOpen>([this](const FXOpen&) { refreshAll(true); }, token);
  KorvexEx::Register<FXMoney>([this](const FXMoney& m) { onMoney(m); }, token);
  KorvexEx::RegisterEmpty<EventToUIPPGuide>([this] { onGuide(); }, token);
  KorvexEx::Register<EventToUIResReward>([this](const EventToUIResReward& e) { onResReward(e); }, token);
  // What changed while the bar was away (the redeem client opening, a balance, a red point)
  // reached no handler: the bar catches up as a whole.
  if (started_) {
    // Passing false leaves a fly gift that is already under way alone; FXOpen passes true and
    // starts it regardless. On the first enabling started_ is still false, and start() does this
    // work instead.
    refreshAll(false);
    refreshRedPoints();
  }
}

void UIGameMainRdmBtns::onDisable() {
  // The check is made anew by the next enabling, so the two never run side by side.
  check_.dispose();
  spin_.dispose();
  // Drops the event handlers of this enabled stretch. life_ is left alone, so a screen being
  // opened or a pending balance refresh outlives a mere disabling.
  enabled_.cancel();
}

void UIGameMainRdmBtns::onDestroy() {
  life_.cancel();
  check_.dispose();
  spin_.dispose();
  enabled_.cancel();
  pop_.kill();
  // A bar destroyed while its guide is showing would otherwise leave the game paused under
  // kGuideName, with nobody left to resume it.
  if (guidePaused_) {
    guidePaused_ = false;
    AppManager::Resume(kGuideName);
  }
}

void UIGameMainRdmBtns::start() {
  // Presses are bound here and not in onEnable, because start runs once; binding on each enabling
  // would make one tap call its handler several times.
  auto bind = [this](XScaleButton* b, void (UIGameMainRdmBtns::*fn)()) {
    if (b) b->OnClick().add([this, fn] { (this->*fn)(); });
  };
  if (auto* l = BtnPP.get())
    if (auto* s = l->onClick()) s->add([this] { OnBtnPP(); });
  if (auto* l = BtnDa.get())
    if (auto* s = l->onClick()) s->add([this] { OnBtnAM(); });
  bind(BtnDaily.get(), &UIGameMainRdmBtns::OnBtnDaily);
  bind(BtnSpin.get(), &UIGameMainRdmBtns::OnBtnSpin);
  bind(BtnTask.get(), &UIGameMainRdmBtns::OnBtnTask);
  bind(BtnLotto.get(), &UIGameMainRdmBtns::OnBtnLotto);
  started_ = true;
  CheckLottoBtn();
  CheckDailyBtn();
  CheckCashBtns();
  RefreshBalances();
  // If the client is not ready yet, the fly gift is started later by the FXOpen handler through
  // refreshAll(true).
  if (fx_ && fx_->FxReady())
    if (auto* f = flyGift_.get()) f->FlyGiftStart();
  refreshRedPoints();
}

void UIGameMainRdmBtns::refreshRedPoints() {
  if (auto* e = entities()) setRedPoint(BtnDaily.get(), e->Get<DailyEntityExcute>().OnlineCanGainTimes() > 0);
  if (auto* t = service<ITaskM>()) setRedPoint(BtnTask.get(), t->GetUngainTasksCount());
  auto* lotto = service<ILottoDrawState>();
  // The draw slots are in the lottery's local seconds, so server time is shifted to local before
  // the comparison. The point lights when the latest slot has passed and a settled result waits.
  const std::int64_t now = TimeUtil::TimeStampToLocalTimeStamp(serverNow());
  setRedPoint(BtnLotto.get(), lotto && lotto->LastDrawTicks() < now && lotto->Given());
}

void UIGameMainRdmBtns::setRedPoint(XScaleButton* button, bool on) {
  // The red point is found by position, not by name: entryButton creates "point" before the icon
  // and the word. Putting another child first would make this switch that child on and off
  // instead.
  if (!button || button->transform().childCount() == 0) return;
  button->transform().child(0)->gameObject().setActive(on);
}

void UIGameMainRdmBtns::refreshAll(bool startFly) {
  CheckDailyBtn();
  CheckLottoBtn();
  if (auto* f = flyGift_.get(); f && fx_ && fx_->FxReady()) {
    // Catching up starts a fly gift that never started; one on its way (or its screen open)
    // keeps its own timing.
    if (startFly || (f->LastState() == EFlyGiftState::ENone && !f->TimerRunning())) f->FlyGiftStart();
  }
  CheckCashBtns();
  RefreshBalances();
}

void UIGameMainRdmBtns::check() {
  // The order matters: while the daily button is held back, the && skips the lottery check, so
  // this timer cannot bring the lottery button in first. Once both show, the timer ends; the next
  // enabling makes a new one.
  if (CheckDailyBtn() && CheckLottoBtn()) check_.dispose();
}

bool UIGameMainRdmBtns::popIn(XScaleButton* button) {
  auto& obj = button->gameObject();
  // The checks call this again and again, so a button that is already active is left as it is;
  // otherwise the pop would replay each second.
  if (obj.activeSelf()) return true;
  auto& t = obj.transform();
  // The scale goes to zero before the object is activated, so the button is not seen at full size
  // first. It then grows to 1.2 in 0.2 seconds and settles at 1.0 in another 0.2.
  t.setLocalScale({0, 0, 1});
  auto s = eng::tween::sequence();
  s.append(eng::tween::scale(t, 1.2f, 0.2f));
  s.append(eng::tween::scale(t, 1.0f, 0.2f));
  s.setTarget(obj);
  obj.setActive(true);
  return true;
}

bool UIGameMainRdmBtns::CheckDailyBtn() {
  auto* b = BtnDaily.get();
  if (!b) return false;
  // The 60 seconds are read from the engine's realtime clock, not counted from the bar's
  // appearance. A bar built at second 90 with the client ready shows the button on its first
  // check.
  if (!fx_ || !fx_->FxReady() || engine().time().realtime < kDailyDelaySeconds) {
    b->gameObject().setActive(false);
    return false;
  }
  return popIn(b);
}

bool UIGameMainRdmBtns::CheckLottoBtn() {
  auto* b = BtnLotto.get();
  if (!b) return false;
  // Same pattern with lottoDelay_: at second 70 of a first game the daily button may show while
  // this one still waits for second 120.
  if (!fx_ || !fx_->FxReady() || engine().time().realtime < lottoDelay_) {
    if (b->gameObject().activeSelf()) b->gameObject().setActive(false);
    return false;
  }
  return popIn(b);
}

void UIGameMainRdmBtns::CheckCashBtns() {
  const bool ready = fx_ && fx_->FxReady();
  if (auto* l = BtnPP.get()) l->SetActive(ready);
  if (auto* l = BtnDa.get()) l->SetActive(ready);
  if (auto* b = BtnSpin.get()) b->gameObject().setActive(ready);
  if (auto* b = BtnTask.get()) b->gameObject().setActive(ready);
  // The timed gift is built inactive and begins its count when this first activates it.
  if (auto* g = timeGift_.get()) g->gameObject().setActive(ready);
}

void UIGameMainRdmBtns::RefreshBalances() {
  if (!fx_) return;
  if (auto* l = BtnDa.get(); l && l->Title) l->Title->setText(GameEx::FormatCash(fx_->GetCurrentCash("Amazon"), true));
  if (auto* l = BtnPP.get(); l && l->Title) l->Title->setText(GameEx::FormatCash(fx_->GetCurrentCash("PayPal"), true));
}

// A turn takes 1 second and the timer fires every 3, so one turn ends before the next begins. The
// angle is reset at both ends so that turns cannot add up.
void UIGameMainRdmBtns::turnSpinIcon() {
  auto* icon = go_Spinicon1.get();
  if (!icon) return;
  auto& t = icon->transform();
  t.setLocalRotation(0);
  eng::Handle<eng::GameObject> h(icon);
  eng::tween::localRotate(t, -360, 1.0f).setEase(eng::Ease::Linear).onComplete([h] {
    // A whole turn: the angle reads 0 again.
    if (auto* o = h.get()) o->transform().setLocalRotation(0);
  });
}

void UIGameMainRdmBtns::onRedPoint(const EventToUIRedPoint& e) {
  if (e.RedPointKey == "onlinereward")
    setRedPoint(BtnDaily.get(), e.IsTip);
  else if (e.RedPointKey == "taskreward")
    setRedPoint(BtnTask.get(), e.IsTip);
  else if (e.RedPointKey == "lottoRoll")
    setRedPoint(BtnLotto.get(), e.IsTip);
}

void UIGameMainRdmBtns::popIcon(XLabel* label) { PopLabelIcon(pop_, label); }

void UIGameMainRdmBtns::onMoney(const FXMoney& m) {
  auto* anim = service<IRewardAnim>();
  if (anim && topIsGame() && m.Money > 0) {
    const bool pp = m.Currency == "PayPal";
    XLabel* label = pp ? BtnPP.get() : m.Currency == "Amazon" ? BtnDa.get() : nullptr;
    if (label && label->Icon) {
      // The pill is held by handle because the callback runs later, when the label may be gone; an
      // empty handle just skips the icon pop.
      eng::Handle<XLabel> h(label);
      // The amount is cut to a whole number and one is added, so a small gain still sends a coin:
      // 0.35 flies 1, and 12.50 flies 13.
      anim->PlayCircleAnim({0, 0, 0}, label->Icon->transform().position(), static_cast<int>(m.Money) + 1,
                           pp ? ERewardAnimIndex::EPP : ERewardAnimIndex::EDA,
                           [this, h](int) {
                             if (auto* l = h.get()) popIcon(l);
                           },
                           life_.token());
    }
  }
  // Runs for any money event, even when no coins fly because another screen is on top or the
  // amount is not positive. The 888 ms wait lets the number change after the flight has begun.
  refreshLater(life_.token()).forget("reward bar balances");
}

eng::Task<void> UIGameMainRdmBtns::refreshLater(eng::CancellationToken token) {
  co_await eng::delayMs(kRefreshMs, eng::TimeBase::Game, token);
  RefreshBalances();
}

// Tickets fly to the PayPal pill as well, but no balance is refreshed, since only the ticket
// resource passes the test below.
void UIGameMainRdmBtns::onResReward(const EventToUIResReward& e) {
  auto* anim = service<IRewardAnim>();
  auto* label = BtnPP.get();
  if (!anim || !topIsGame() || e.RewardCount <= 0 || e.ResName != GameConst::ResName_Tick || !label || !label->Icon)
    return;
  anim->PlayCircleAnim({0, 0, 0}, label->Icon->transform().position(), e.RewardCount, ERewardAnimIndex::ETick,
                       [](int) {
                         if (auto* audio = service<IAudio>()) audio->SimplePlaySound("pp_fly", 0, "mp3");
                       },
                       life_.token());
}

void UIGameMainRdmBtns::onGuide() {
  auto* e = entities();
  if (!fx_ || !fx_->FxReady() || guideShown_ || !e) return;
  auto& global = e->Get<RdmGlobalEntityExcute>();
  if (global.PPShopTutorial()) return;
  // Recorded before the target is looked up, so the guide counts as shown even when it is skipped
  // for want of a target.
  global.SetPPShopTutorial();
  guideShown_ = true;
  auto* g = GuideMask_.get();
  // Without a mask the target is null too, so the single test below also covers the use of g at
  // the end.
  auto* target = g ? FrameableGuideTarget(*g, GudieTarget.get()) : nullptr;
  if (!target) {
    // Its one step has nothing to frame: the guide ends before it holds the board.
    eng::Log::warning("{}: the PayPal guide has no control on screen, skipped", kClassName);
    return;
  }
  AppManager::Pause(kGuideName);
  // Remembers that this bar holds the pause. hideGuide and onDestroy both clear the flag before
  // resuming, so one Pause is matched by one Resume.
  guidePaused_ = true;
  if (auto* hand = HandFit.get()) hand->setActive(true);
  g->Play(*target, "", {0.5f, 0.5f}, {0, 0}, {0, 0});
}

void UIGameMainRdmBtns::hideGuide() {
  if (auto* hand = HandFit.get()) hand->setActive(false);
  // Only a showing guide holds the board: a press without one must not resume another screen's pause.
  if (guidePaused_) {
    guidePaused_ = false;
    AppManager::Resume(kGuideName);
  }
  if (auto* g = GuideMask_.get()) g->Close();
}

bool UIGameMainRdmBtns::serverTimeOk() {
  auto clock = TimeUtil::ServerTimeData();
  if (clock && clock->Suc()) return true;
  KorvexEx::Call(EventTipMessage::NetworkError());
  return false;
}

void UIGameMainRdmBtns::OnBtnPP() {
  // Comes before the time check, so the guide is taken down and the pause released even when the
  // press then fails for lack of server time. This runs on ordinary presses too, when no guide is
  // showing.
  hideGuide();
  if (!serverTimeOk()) return;
  const float balance = RdmNS::RdmApi::GetCash("PayPal");
  auto first = RdmNS::RdmApi::GetRdmItemByIndex("PayPal", 0);
  if (!first) {
    // No catalogue: nothing to cash out toward and nothing to wait for.
    KorvexEx::Call(EventTipMessage(kNoItemTip));
    return;
  }
  // A balance that covers the first catalogue item goes straight to the shop; the one-day wait
  // below is for balances that fall short.
  if (Affords(balance, first->value)) {
    open(kShopPP, fw::Args::of(std::string("PayPal")));
    return;
  }
  auto* e = entities();
  if (!e) return;
  auto& global = e->Get<RdmGlobalEntityExcute>();
  const std::int64_t now = serverNow();
  // Zero means no wait has begun. A first press at second 1,000,000 sets the deadline to 1,086,400
  // and opens the wait screen; later presses compare against the stored deadline.
  if (global.WalletPpPreFinishTimeStamp() == 0) {
    global.TryWalletPpPreFinishTimeStamp(now + kPPWaitSeconds);
    open(kWaitPP, {}, false);
    return;
  }
  // The PayPal wait still holds at its deadline second; the Amazon one ends there.
  if (now <= global.WalletPpPreFinishTimeStamp()) {
    open(kWaitPP, {}, false);
    return;
  }
  // The whole-balance cash-out needs something to cash out.
  if (!global.IsUsedCashoutAllPP() && ToCents(balance) > 0)
    open(kCashoutPP, {}, false);
  else
    open(kShopPP, fw::Args::of(std::string("PayPal")));
}

void UIGameMainRdmBtns::OnBtnAM() {
  if (!serverTimeOk()) return;
  auto* e = entities();
  if (!e) return;
  auto& global = e->Get<RdmGlobalEntityExcute>();
  const std::int64_t now = serverNow();
  // The two-day deadline is offered on each press, and the stored value read back on the next line
  // decides. Unlike the PayPal pill, no affordability test comes first.
  global.TryWalletAmPreFinishTimeStamp(now + kAMWaitSeconds);
  if (now < global.WalletAmPreFinishTimeStamp()) {
    open(kWaitAM, {}, false);
    return;
  }
  // The whole-balance cash-out is offered while it is unused and the balance is at least one cent;
  // otherwise the press leads to the shop.
  if (!global.IsUsedCashoutAllAM() && ToCents(RdmNS::RdmApi::GetCash("Amazon")) > 0)
    open(kCashoutAM, {}, false);
  else
    open(kShopAM, {}, false);
}

void UIGameMainRdmBtns::OnBtnDaily() {
  if (serverTimeOk()) open(kDaily);
}
void UIGameMainRdmBtns::OnBtnSpin() {
  if (serverTimeOk()) open(kSpin);
}
void UIGameMainRdmBtns::OnBtnTask() {
  if (serverTimeOk()) open(kTasks);
}
void UIGameMainRdmBtns::OnBtnLotto() {
  if (serverTimeOk()) open(kLotto);
}

// Wait and whole-balance cash-out screens are opened synchronously by passing async as false; the
// others use the default. A failure is logged in both cases and does not reach the press handler.
void UIGameMainRdmBtns::open(const std::string& name, const fw::Args& args, bool async) {
  if (!ui_) return;
  // A double tap opens one screen: the second press finds it opening or open.
  if (ui_->IsExistWaitUI(name) || ui_->IsExistUI(name, false)) return;
  eng::Log::info("{}: opening {}", kClassName, name);
  if (async) {
    // The life_ token lets an opening continue when the new screen disables the bar.
    openAsync(name, args, life_.token()).forget("reward bar open");
    return;
  }
  try {
    ui_->OpenUI(name, nullptr, args);
  } catch (const std::exception& ex) {
    eng::Log::error("{}: {} did not open: {}", kClassName, name, ex.what());
  }
}

// The name and arguments are taken by value because the coroutine outlives the call that started
// it. The interface pointer is copied before the wait, so no member of the bar is read afterwards.
eng::Task<void> UIGameMainRdmBtns::openAsync(std::string name, fw::Args args, eng::CancellationToken token) {
  auto* ui = ui_;
  try {
    co_await ui->OpenUIAsync(name, nullptr, std::move(args));
  } catch (const eng::OperationCanceled&) {
    // Cancellation is passed on ahead of the general handler, so it is not logged as a failed
    // opening.
    throw;
  } catch (const std::exception& ex) {
    // The token does not stop the opening; it silences the error once the bar has been destroyed.
    if (!token.isCancelled()) eng::Log::error("{}: {} did not open: {}", kClassName, name, ex.what());
  }
}

void UIGameMainRdmBtns::PlayRotateAnim(eng::Transform* outline, eng::Transform* inside, bool play) {
  if (!outline || !inside) return;
  // Both rings' running tweens are killed first, so calling again restarts the turn instead of
  // stacking a second one. With play false the call ends there.
  eng::tween::killTarget(*outline);
  eng::tween::killTarget(*inside);
  if (!play) return;
  auto reset = [](eng::Transform* t) {
    eng::Handle<eng::GameObject> h(&t->gameObject());
    return [h] {
      if (auto* o = h.get()) o->transform().setLocalRotation(0);
    };
  };
  // The rings turn in opposite directions, both starting after 1.5 seconds. The reset holds the
  // object by handle, since a ring may be destroyed while its tween is alive.
  eng::tween::localRotate(*outline, 359, 1.5f).setDelay(1.5f).setLoops(-1).onComplete(reset(outline));
  eng::tween::localRotate(*inside, -359, 1.5f).setDelay(1.5f).setLoops(-1).onComplete(reset(inside));
}

}  // namespace game
