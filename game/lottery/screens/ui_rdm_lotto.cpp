/*
 * Counts down to the next draw, replays a settled one in the drum, and leads to betting, raising
 * and the list of groups. A one-second tick calls ShowRollAndTick, which either refreshes the
 * countdown or starts Roll; Roll ends in RollOver, which opens the rewards and restores the
 * buttons. replaying_ keeps a second replay from starting and the BET button off meanwhile. Bets
 * and watched ads come back as EventLottoNumbers and ADEvent, after which the screen is redrawn
 * from lotto_. Event handlers, the tick and the timed waits take their token from life_, which
 * onDestroy cancels.
 */
#include "game/lottery/screens/ui_rdm_lotto.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/core.hpp"
#include "game/shell/pool/pool_controller_interface.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/lottery/drum/lotto_physic.hpp"
#include "game/lottery/screens/marquee.hpp"
#include "game/lottery/screens/ui_get_rewards.hpp"
#include "game/lottery/screens/ui_pick_numbers.hpp"
#include "game/lottery/screens/ui_past_draw.hpp"
#include "game/lottery/screens/ui_explanation.hpp"
#include "game/lottery/screens/ui_rdm_lotto_tutorial.hpp"
#include "game/lottery/service/lotto_clock.hpp"
#include "game/lottery/service/lotto_controller.hpp"
#include "game/lottery/widgets/lotto_group.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/time/time.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/sprite/currency_face.hpp"
#include "game/shell/sprite/spr_con.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "game/shell/ui/guide_steps.hpp"
#include "game/shell/ui/x_prog.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {
namespace {

using screen_parts::part;
using screen_parts::object;

// Raised when a replay starts, and lowered by ShowRollAndTick when the countdown comes back.
void redPoint(bool on) {
  EventToUIRedPoint e;
  e.RedPointKey = GameConst::RedpointKey_lottoRoll;
  e.IsTip = on;
  KorvexEx::Call(e);
}

void toast(const std::string& text) { KorvexEx::Call(EventTipMessage(text)); }

}  // namespace

bool UIRdmLotto::Open(IUI& ui) {
  if (ui.IsExistUI(kClassName, false)) return false;
  ui.OpenUI<UIRdmLotto>();
  return true;
}

void UIRdmLotto::awake() {
  auto& r = transform();
  auto& c = fw::Core::main()->container();
  ui_ = c.tryResolve<IUI>();
  ad_ = c.tryResolve<IAD>();
  fx_ = c.tryResolve<IFX>();
  audio_ = c.tryResolve<IAudio>();
  service_ = c.tryResolve<ILotto>();
  // The handlers below capture a bare this, so they are registered with this token and end when
  // onDestroy cancels life_.
  auto token = life_.token();
  KorvexEx::Register<FXMoney>(
      [this](const FXMoney&) {
        eng::Log::info("RDM LOTTO OnFxMoneyHandler");
        RefreshBalances();
      },
      token);
  KorvexEx::RegisterEmpty<EventLottoNumbers>(
      [this] {
        RefreshBetButton();
        ShowLottos();
      },
      token);
  btnUp_ = part<XScaleButton>(r, "PopupRoot/GroupPanel/BtnUp");
  btnDown_ = part<XScaleButton>(r, "PopupRoot/GroupPanel/BtnDown");
  // The list starts below the screen, so only the arrow that brings it up is shown. MovePopup and
  // PlacePopup keep exactly one of the two visible from then on.
  if (auto* d = btnDown_.get()) d->gameObject().setActive(false);
  if (auto* u = btnUp_.get()) u->gameObject().setActive(true);
  btnReturn_ = part<XScaleButton>(r, "Top/BtnReturn");
  btnPastDraw_ = part<XScaleButton>(r, "Buttons/BtnPastDraw");
  btnBet_ = part<XScaleButton>(r, "Buttons/BtnBet");
  btnRaise_ = part<XScaleButton>(r, "Buttons/BtnRaise");
  btnRules_ = part<XScaleButton>(r, "Buttons/BtnRules");
  if (auto* b = btnPastDraw_.get()) b->OnClick().add([this] {
      if (ui_ && !ui_->IsExistUI(UIPastDraw::kClassName, false)) ui_->OpenUI<UIPastDraw>();
    });
  if (auto* b = btnBet_.get()) b->OnClick().add([this] { OnSelectGroupClick(); });
  if (auto* b = btnRaise_.get()) b->OnClick().add([this] { OnFillingClick(); });
  if (auto* b = btnRules_.get()) b->OnClick().add([this] {
      if (ui_ && !ui_->IsExistUI(UIExplanation::kClassName, false)) ui_->OpenUI<UIExplanation>();
    });
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnAdHandler(e); }, token);
  if (auto* em = c.tryResolve<IEntityManager>()) lotto_ = &em->Get<game::LottoEntityExecute>();
  if (auto* t = r.find("YourNumbers"))
    if (auto* b = t->gameObject().getComponent<eng::ui::Button>()) b->onClick().add([this] { ShowTutorial(1); });
  amazon_ = part<XLabel>(r, "Top/Amazon");
  paypal_ = part<XLabel>(r, "Top/PayPal");
  // Each balance carries its currency's coin, the ball face the board and the reward bar show.
  if (auto* faces = c.tryResolve<ISprCon>())
    for (auto& [label, currency] : {std::pair{paypal_, "PayPal"}, std::pair{amazon_, "Amazon"}})
      if (auto* l = label.get(); l && l->Icon)
        if (auto face = faces->GetBallSprByName(CurrencyFace(currency))) l->Icon->setSprite(face);
  countdown_ = part<eng::ui::Label>(r, "Countdown");
  popup_ = object(r, "PopupRoot/GroupPanel");
  yourGroup_ = part<YourGroup>(r, "YourNumbers/Group");
  drum_ = part<LottoPhysic>(r, "Drum/LottoPhysic");
  marquee_ = part<Marquee>(r, "Marquee");
  adIcon_ = object(r, "Buttons/BtnBet/AdIcon");
  betFree_ = object(r, "Buttons/BtnBet/Free");
  resultRow_ = object(r, "ResultRow");
  yourNumbersFrame_ = object(r, "YourNumbers");
  groupFrame_ = object(r, "PopupRoot/GroupPanel/Rows");
  dailyTitle_ = object(r, "DailyTitle");
  drawingLabel_ = object(r, "Drawing");
  // Row i stands for group i of UserLottos. A missing row still gets its place in rows_, so the
  // numbering does not shift.
  for (int i = 0; i < 6; ++i) {
    const std::string path = "PopupRoot/GroupPanel/Rows/Row" + std::to_string(i);
    rows_.push_back(part<LottoGroup>(r, path.c_str()));
  }
  guide_ = part<GuideMask>(r, "Guide");
  if (auto* m = marquee_.get()) m->Init();
  if (auto* d = drawingLabel_.get()) d->setActive(false);
  // The order follows kSteps in PlayGuide: the player's numbers, the group list, the rules button,
  // the BET button.
  guideTargets_ = {yourNumbersFrame_, groupFrame_, object(r, "Buttons/BtnRules"), object(r, "Buttons/BtnBet")};
}

void UIRdmLotto::start() {
  if (ad_) ad_->HideBannerAD();
  AppManager::Pause(kClassName);
  // Real time keeps the tick in step with the clock that the countdown is measured against. The
  // direct call after it fills the label without waiting for the first second to pass.
  tick_ = eng::interval(1.0, eng::TimeBase::Real, [this] { ShowRollAndTick(); }, life_.token());
  ShowRollAndTick();
  HideResultSlots();
  RefreshBetButton();
  RefreshBalances();
  if (auto* b = btnReturn_.get()) b->OnClick().add([this] { Close(); });
  if (auto* p = popup_.get()) eng::ui::rectOf(*p).setAnchoredPosition({0, kPopupHidden});
  ShowLottos();
  if (auto* u = btnUp_.get()) u->OnClick().add([this] { MovePopup(true); });
  if (auto* d = btnDown_.get()) d->OnClick().add([this] { MovePopup(false); });
  StartGuide(guide_.get(), guideStep_, [this] { PlayGuide(); });
}

void UIRdmLotto::onMessage(const std::string& name, const fw::Args&) {
  if (name == "OnCloseUIMessage") endOnce();
}

// Reached from the close message and from onDestroy; ended_ lets only the first one through.
// Rolling is cleared here too, because a screen closed in the middle of a replay may never reach
// the line in RollOver that does it.
void UIRdmLotto::endOnce() {
  if (ended_) return;
  ended_ = true;
  GameConst::Rolling = false;
  if (ad_) ad_->ShowBannerAD();
  AppManager::Resume(kClassName);
  // A draw that came during the replay is settled now rather than lost.
  if (service_) service_->SettlePending();
}

void UIRdmLotto::onDestroy() {
  life_.cancel();
  tick_.dispose();
  endOnce();
}

void UIRdmLotto::RefreshBalances() {
  if (!fx_) return;
  if (auto* a = amazon_.get(); a && a->Title) a->Title->setText(GameEx::FormatCash(fx_->GetCurrentCash("Amazon"), true));
  if (auto* p = paypal_.get(); p && p->Title) p->Title->setText(GameEx::FormatCash(fx_->GetCurrentCash("PayPal"), true));
}

// Leaves the first and last child of the row alone: with eight children, slots 1 to 6 are hidden.
// Comparing i + 1 with the count, instead of subtracting from it, keeps an empty row from wrapping
// the unsigned number.
void UIRdmLotto::HideResultSlots() {
  auto* row = resultRow_.get();
  if (!row) return;
  auto& t = row->transform();
  for (std::size_t i = 1; i + 1 < t.childCount(); ++i) t.child(i)->gameObject().setActive(false);
}

void UIRdmLotto::SetButtonsInteractable(bool on) {
  for (auto* b : {btnPastDraw_.get(), btnBet_.get(), btnRaise_.get()})
    if (b) b->SetInteractable(on);
  // Switching everything on is not the last word for BET: it goes off again if BetEnabled says no
  // or a replay is still running.
  if (on) RefreshBetButton();
}

// A draw is due when LastDrawTicks lies before now and Given() is still true. Roll and RollOver
// clear Given(), so each result is replayed once and the following ticks go back to the countdown.
void UIRdmLotto::ShowRollAndTick() {
  if (!lotto_) return;
  const std::int64_t now = LottoClock::Now();
  auto* text = countdown_.get();
  if (lotto_->LastDrawTicks() >= now || !lotto_->Given()) {
    // A hidden label means a replay has just ended. Testing it lowers the red point once on that
    // change instead of sending the event every second.
    if (text && !text->gameObject().activeSelf()) {
      redPoint(false);
      text->gameObject().setActive(true);
    }
    // A draw 100 seconds ago shows kInterval less 100 seconds. Once the interval has passed, the
    // label stays at zero until a newer draw is recorded.
    if (text) text->setText(Time::ToHMS(std::max<std::int64_t>(0, lotto_->LastDrawTicks() + LottoClock::kInterval - now)));
    // The window closes by the clock, not only by a bet: look again every second.
    if (!replaying_) RefreshBetButton();
    return;
  }
  // A replay is running, or its result is still on screen: the new draw waits its turn.
  if (replaying_ || (ui_ && ui_->IsExistUI(UIGetRewards::kClassName, false))) return;
  redPoint(true);
  SetButtonsInteractable(false);
  if (text) text->gameObject().setActive(false);
  if (auto* d = dailyTitle_.get()) d->setActive(false);
  if (auto* d = drawingLabel_.get()) d->setActive(true);
  HideResultSlots();
  // The replay runs detached from the tick. The ticks that follow stop at the replaying_ test
  // above until RollOver clears the flag.
  Roll().forget("lottery replay");
}

// PickIndex and the list size are tested separately because they can differ, as Submit in
// UIPickNumbers allows for. Betting stays open for half an hour after the next draw falls due and
// closes at exactly LastDrawTicks + kInterval + 1800, unless a newer draw moves the window on.
bool UIRdmLotto::BetEnabled() const {
  if (!lotto_) return false;
  return lotto_->PickIndex() < static_cast<std::int32_t>(LottoEntityExecute::kMaxGroups) &&
         lotto_->UserLottos().size() < LottoEntityExecute::kMaxGroups &&
         LottoClock::Now() < lotto_->LastDrawTicks() + LottoClock::kInterval + 1800;
}

void UIRdmLotto::RefreshBetButton() {
  if (!lotto_) return;
  const bool hasGroups = !lotto_->UserLottos().empty();
  // The icon is more than decoration: OnSelectGroupClick reads its active state to decide whether
  // to show an ad.
  if (auto* a = adIcon_.get()) a->setActive(hasGroups);
  if (auto* f = betFree_.get()) f->setActive(!hasGroups);
  eng::Log::info("active :{}, active self : {}", !hasGroups, adIcon_ && adIcon_->activeSelf());
  if (auto* b = btnBet_.get()) {
    const bool enabled = BetEnabled() && !replaying_;
    // This runs every second during the countdown, so the button is touched only when its state
    // really changes.
    if (b->Interactable() != enabled) CompEx::SetEnable(b->gameObject(), enabled);
  }
}

void UIRdmLotto::ShowLottos() {
  if (!lotto_) return;
  RefreshBetButton();
  auto& groups = lotto_->UserLottos();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto* row = rows_[i].get();
    if (!row) continue;
    // With two groups, rows 0 and 1 are given a group and the remaining rows get null.
    row->Show(i < groups.size() ? &groups[i] : nullptr, static_cast<int>(i), lotto_->MainIndex(), true);
    row->LottoGroupAction = [this](int index) { OnLottoClick(index); };
  }
  if (auto* y = yourGroup_.get()) y->Show(lotto_->MainGroup());
}

void UIRdmLotto::OnLottoClick(int index) {
  if (!lotto_) return;
  // Empty rows carry the click action as well, so a tap on row 4 with only two groups has to be
  // ignored here.
  if (index < 0 || index >= static_cast<int>(lotto_->UserLottos().size())) return;
  lotto_->SetMainIndex(index);
  ShowLottos();
  lotto_->UpdateEntity();
}

// The flag adds an explicit false as second argument, which makes UIPickNumbers settle the bet
// with cash or the free first use. Without it the picker treats the bet as already paid for by the
// ad.
void UIRdmLotto::OpenPick(bool withPaidFlag) {
  if (!ui_ || !lotto_ || ui_->IsExistUI(UIPickNumbers::kClassName, false)) return;
  if (withPaidFlag)
    ui_->OpenUI<UIPickNumbers>(fw::Args::of(static_cast<int>(lotto_->MainIndex()), false));
  else
    ui_->OpenUI<UIPickNumbers>(fw::Args::of(static_cast<int>(lotto_->MainIndex())));
}

// The first group goes straight to the picker, any further one goes through an ad. With 1.50 in
// cash and kBetCost at 2, the player is turned away if IsFirstLotto() is true, but passes if it is
// false, since that bet is free.
void UIRdmLotto::OnSelectGroupClick() {
  if (!lotto_ || !BetEnabled()) return;
  if (lotto_->UserLottos().empty()) {
    const float cash = fx_ ? fx_->GetCurrentCash("PayPal") : 0.0f;
    if (!Affords(cash, kBetCost) && lotto_->IsFirstLotto()) {
      toast("Not enough cash to bet.");
      return;
    }
    RefreshBetButton();
    OpenPick(true);
    return;
  }
  // Nothing opens here. The picker follows in OnAdHandler once the ad reports GIVEN.
  if (auto* a = adIcon_.get(); a && a->activeSelf() && ad_) ad_->ShowRewardAd(GameConst::Ad_Add_Group, false).forget("Ad_Add_Group");
}

void UIRdmLotto::OnFillingClick() {
  if (audio_) GameEx::SimplePlaySound_Mp3(*audio_, "Filling");
  if (!lotto_) return;
  if (!lotto_->UserLottos().empty()) {
    if (ad_) ad_->ShowRewardAd(GameConst::Ad_Filing, false).forget("Ad_Filing");
  } else {
    toast("No number group to raise");
  }
}

// Ad events arrive here whichever screen part asked for the ad, so UnitID tells a raise from an
// added group, and any status other than GIVEN earns nothing.
void UIRdmLotto::OnAdHandler(const ADEvent& e) {
  if (e.Status != ADStatus::GIVEN || !lotto_) return;
  if (e.UnitID == GameConst::Ad_Filing) {
    if (auto* y = yourGroup_.get())
      if (auto* pools = fw::Core::main()->container().tryResolve<IPoolController>()) pools->PlayEffFilling(y->transform().position());
    // The raise goes to whichever group is the main one when the reward arrives: a Multi of 1
    // becomes 2. Without a main group nothing is added.
    if (auto* g = lotto_->MainGroup()) {
      ++g->Multi;
      // A watched raise is kept at once, not only with the record's next save.
      lotto_->UpdateEntity();
    }
    ShowLottos();
  } else if (e.UnitID == GameConst::Ad_Add_Group) {
    RefreshBetButton();
    OpenPick(false);
  }
}

void UIRdmLotto::MovePopup(bool up) {
  auto* p = popup_.get();
  if (!p) return;
  eng::Handle<UIRdmLotto> self;
  auto tween = eng::tween::localMoveY(p->transform(), up ? kPopupShown : kPopupHidden, 0.5f).linkTo(*p);
  // The callback captures copies of the handles instead of this, so it can test whether the
  // buttons still exist when the move ends. The arrows swap only then, not at the start.
  eng::Handle<XScaleButton> upB = btnUp_, downB = btnDown_;
  tween.onComplete([upB, downB, up] {
    if (auto* d = downB.get()) d->gameObject().setActive(up);
    if (auto* u = upB.get()) u->gameObject().setActive(!up);
  });
}

void UIRdmLotto::PlacePopup(bool up) {
  auto* p = popup_.get();
  if (!p) return;
  auto& rect = eng::ui::rectOf(*p);
  const float y = up ? kPopupShown : kPopupHidden;
  if (rect.anchoredPosition().y == y) return;
  // A slide still under way would carry the list off again after it has been placed, so it is
  // stopped first. The arrows are then set by hand, as no finished slide does it here.
  eng::tween::killTarget(p->transform(), false);
  rect.setAnchoredPosition({rect.anchoredPosition().x, y});
  if (auto* d = btnDown_.get()) d->gameObject().setActive(up);
  if (auto* u = btnUp_.get()) u->gameObject().setActive(!up);
}

void UIRdmLotto::ShowTutorial(int step) {
  guideStep_ = step;
  if (ui_) ui_->SendMessage<UIRdmLottoTutorial>("Tutorial", fw::Args::of(1));
}

// Replays the current record: the drum gets the six numbers, the wait lasts until its balls are
// in, and then they come out one by one into the result row. The screen can be destroyed while the
// drum is awaited, which is why self is tested after those calls.
eng::Task<void> UIRdmLotto::Roll() {
  if (replaying_ || !lotto_) co_return;
  auto record = lotto_->CurrentRecord();
  // Given() has to be cleared on this path as well, or the next tick would find the same draw due
  // and start Roll again.
  if (!record) {
    // Nothing to replay: back to the countdown.
    lotto_->SetGiven(false);
    SetButtonsInteractable(true);
    co_return;
  }
  replaying_ = true;
  GameConst::Rolling = true;
  auto token = life_.token();
  eng::Handle<eng::GameObject> self(&gameObject());
  // The lucky number goes last, so indexes 0 to 4 are the ordinary ones and 5 is the lucky one:
  // {7, 12, 30, 41, 55} with 9 becomes {7, 12, 30, 41, 55, 9}. The loop below fills the result
  // slots in this order.
  std::vector<int> numbers(record->NormalBalls.begin(), record->NormalBalls.end());
  numbers.push_back(record->ColorBall);
  auto* drum = drum_.get();
  if (drum) drum->StartLotto(35, numbers, 0, 59);
  if (audio_) audio_->SimpleOverlyingMusic("open.mp3", 0.5f, 1.0f, 0);
  // Must be set before PlayRollAudio starts, because its loop tests the flag first and would
  // otherwise end without a sound.
  rollSound_ = true;
  PlayRollAudio(token).forget("lottery roll sound");
  // A drum that has gone away also ends the wait, which would otherwise hold the replay for good.
  std::function<bool()> dropped = [h = drum_] { return !h || h->IsCreateComplete; };
  if (drum) co_await eng::waitUntil(dropped, token);
  for (int i = 0; i < 6; ++i) {
    co_await eng::delayMs(800, eng::TimeBase::Game, token);
    // The recorded number stands in when there is no drum; with one, the number shown is the one
    // RollOnce returns.
    int n = numbers[static_cast<std::size_t>(i)];
    if (auto* d = drum_.get()) n = co_await d->RollOnce();
    if (!self) co_return;
    co_await ShoeTipBall(i, n);
    if (auto* d = drum_.get()) co_await d->RollSpecial();
    if (!self) co_return;
  }
  eng::Log::info("-------> Roll Completed");
  rollSound_ = false;
  if (auto* d = drum_.get()) d->StopLotto();
  if (audio_) audio_->SimpleStopOverlyingMusic("open.mp3", 1.0f, 0);
  co_await RollOver();
}

// replaying_ stays true while the rewards screen is being opened, so a tick in between cannot
// start another replay or switch BET on.
eng::Task<void> UIRdmLotto::RollOver() {
  eng::Handle<eng::GameObject> self(&gameObject());
  lotto_->SetGiven(false);
  if (ui_ && !ui_->IsExistUI(UIGetRewards::kClassName, false)) co_await ui_->OpenUIAsync<UIGetRewards>();
  if (!self) co_return;
  ShowLottos();
  if (auto* d = dailyTitle_.get()) d->setActive(true);
  if (auto* d = drawingLabel_.get()) d->setActive(false);
  // Both flags are cleared before the buttons come back, because RefreshBetButton keeps BET off
  // while replaying_ is set. A draw that arrived during the replay is settled last, when this one
  // is completely finished.
  replaying_ = false;
  GameConst::Rolling = false;
  SetButtonsInteractable(true);
  if (service_) service_->SettlePending();
}

// Runs beside Roll and repeats the sound every 400 ms of game time until Roll clears rollSound_,
// the screen goes away or the token is cancelled.
eng::Task<void> UIRdmLotto::PlayRollAudio(eng::CancellationToken token) {
  eng::Handle<eng::GameObject> self(&gameObject());
  while (self && rollSound_) {
    if (audio_) GameEx::SimplePlaySound_Mp3(*audio_, "Roll");
    co_await eng::delayMs(400, eng::TimeBase::Game, token);
  }
}

eng::Task<void> UIRdmLotto::ShoeTipBall(int index, int number) {
  auto* row = resultRow_.get();
  // Slot index + 1 skips the row's first child, matching HideResultSlots. A row that is too short
  // shows nothing, and the replay goes on.
  if (!row || static_cast<std::size_t>(index + 1) >= row->transform().childCount()) co_return;
  auto& slot = row->transform().child(static_cast<std::size_t>(index + 1))->gameObject();
  slot.setActive(true);
  auto* image = slot.getComponent<eng::ui::Image>();
  eng::ui::Label* text = nullptr;
  if (auto* t = slot.transform().find("Text")) text = t->gameObject().getComponent<eng::ui::Label>();
  if (image) {
    image->setColor({1, 1, 1, 0});
    eng::tween::fade(*image, 1, 0.333f).linkTo(slot);
  }
  if (text) {
    text->setText(std::to_string(number));
    text->setColor({0, 0, 0, 0});
    // Only the text's fade is awaited. The image's fade began just before it with the same 0.333
    // seconds, so one wait covers both.
    co_await eng::tween::fade(*text, 1, 0.333f).linkTo(slot).awaitCompletion();
  }
}

// Plays only while TutorialID is 0. After the fourth step it takes the same path as a tap on BET
// and then saves 1, a value at which the guide of UIPickNumbers still plays.
void UIRdmLotto::PlayGuide() {
  auto* g = guide_.get();
  if (!g || !lotto_ || lotto_->TutorialID() != 0) return;
  static const GuideStep kSteps[] = {
      {"Click the up icon to expand the number groups you already have. Players can have up to 6 groups of numbers, "
       "and each group can participate in the winning",
       {0.5f, 0.25f}, {0, 0}},
      {"Click the \"BET\" button to add a chance to select a number for yourself.Click the \"Raise\" button to add a "
       "note to the currently displayed number group",
       {0.5f, 0.3f}, {0, 0.5f}},
      {"Go to the game rules page for more information", {1, 1}, {-0.1f, 0.6f}},
      {"", {1, 1}, {-0.1f, 0.6f}},
  };
  // The group frame lives on the pop-up list, which waits below the screen's edge: its step
  // shows the list, and the steps after it put the list away again from over the buttons.
  if (PlayGuideStep(*g, kSteps, guideTargets_, guideStep_, [this](int step) { PlacePopup(step == 1); })) return;
  if (guideStep_ == 4) {
    OnSelectGroupClick();
    lotto_->SaveTutorialID(1);
    g->Close();
  }
}

}  // namespace game
