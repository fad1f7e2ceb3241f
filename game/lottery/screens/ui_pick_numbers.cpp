/*
 * Lets the player build one group of five ordinary numbers and one lucky number, by tapping balls
 * or by a random fill, and adds it to the lottery record. group_ holds the choice in progress,
 * with -1 marking an empty place; the click handlers edit it, and RefreshBalls redraws the board
 * from it and works out ready_ again. The open message with arguments resets group_ and sets
 * advertised_, which decides in Submit whether the bet has to be settled. AppManager is paused in
 * awake and resumed once, on the close message or in onDestroy.
 */
#include "game/lottery/screens/ui_pick_numbers.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/lottery/screens/ui_explanation.hpp"
#include "game/lottery/screens/ui_past_draw.hpp"
#include "game/lottery/service/lotto_controller.hpp"
#include "game/lottery/service/lotto_draw.hpp"
#include "game/lottery/widgets/lotto_ball.hpp"
#include "game/lottery/widgets/lotto_group.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "game/shell/ui/guide_steps.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {
namespace {

using screen_parts::part;

// Taken from the PayPal balance by Submit. UIRdmLotto::kBetCost holds the same 2.0 for the check
// made before this screen opens, so change both together.
constexpr float kCost = 2.0f;

}  // namespace

void UIPickNumbers::awake() {
  AppManager::Pause(kClassName);
  auto& r = transform();
  auto& c = fw::Core::main()->container();
  ui_ = c.tryResolve<IUI>();
  ad_ = c.tryResolve<IAD>();
  fx_ = c.tryResolve<IFX>();
  audio_ = c.tryResolve<IAudio>();
  btnClose_ = part<XScaleButton>(r, "BtnClose");
  btnQuick_ = part<XScaleButton>(r, "BtnQuick");
  btnInfo_ = part<XScaleButton>(r, "BtnInfo");
  btnPastDraw_ = part<XScaleButton>(r, "BtnPastDraw");
  if (auto* b = btnClose_.get()) b->OnClick().add([this] { OnCloseClick(); });
  if (auto* b = btnInfo_.get()) b->OnClick().add([this] {
      if (ui_ && !ui_->IsExistUI(UIExplanation::kClassName, false)) ui_->OpenUI<UIExplanation>();
    });
  if (auto* b = btnQuick_.get()) b->OnClick().add([this] { OnQuickClick(); });
  if (auto* b = btnPastDraw_.get()) b->OnClick().add([this] {
      if (ui_ && !ui_->IsExistUI(UIPastDraw::kClassName, false)) ui_->OpenUI<UIPastDraw>();
    });
  if (auto* em = c.tryResolve<IEntityManager>()) lotto_ = &em->Get<game::LottoEntityExecute>();
  dateText_ = part<eng::ui::Label>(r, "DateText");
  if (auto* d = dateText_.get()) {
    const auto current = lotto_ ? lotto_->CurrentRecord() : nullptr;
    d->setText(current ? TimeUtil::TicksToDateTime(current->LottoTicks, true) : "");
  }
  quickText_ = part<eng::ui::Label>(r, "BtnQuick/Text");
  pickText_ = part<eng::ui::Label>(r, "PickText");
  if (auto* t = r.find("Centre")) centre_ = &t->gameObject();
  // The handle is stored even when the child is missing, so an index in normals_ stays equal to
  // the number on the ball. RefreshBalls relies on that.
  for (int i = 0; i < 60; ++i) {
    auto h = part<LottoBall>(r, "Centre/Normal/" + std::to_string(i));
    if (auto* b = h.get()) {
      b->OnLottoClickAction = [this](int n) { OnNormalLottoClick(n); };
      b->Show(i, 0, false);
    }
    normals_.push_back(h);
  }
  for (int i = 0; i < 30; ++i) {
    auto h = part<LottoBall>(r, "Centre/Lucky/" + std::to_string(i));
    if (auto* b = h.get()) {
      b->OnLottoClickAction = [this](int n) { OnColorLottoClick(n); };
      b->Show(i, 0, false);
    }
    colors_.push_back(h);
  }
  yourGroup_ = part<YourGroup>(r, "YourGroup");
  if (auto* y = yourGroup_.get()) {
    // The balls in the player's own row take a number back, while the same kind of ball on the
    // board adds one, hence the separate handlers.
    for (auto& h : y->NormalBalls)
      if (auto* b = h.get()) b->OnLottoClickAction = [this](int n) { OnSelectedNormalClick(n); };
    if (auto* b = y->ColorBall.get()) b->OnLottoClickAction = [this](int n) { OnSelectedColorClick(n); };
    y->Show(nullptr);
  }
  if (auto* q = quickText_.get()) q->setText("Quick Pick");
  ready_ = false;
  guide_ = part<GuideMask>(r, "Guide");
  auto bottom = r.find("YourGroup");
  auto bottom2 = r.find("BtnQuick");
  eng::Handle<eng::GameObject> b1 = bottom ? &bottom->gameObject() : nullptr;
  eng::Handle<eng::GameObject> b2 = bottom2 ? &bottom2->gameObject() : nullptr;
  // One target for each entry of kSteps in PlayGuide, in the same order: the first two steps point
  // at the player's row, the third at the quick button.
  guideTargets_ = {b1, b1, b2};
}

void UIPickNumbers::start() {
  if (ad_) ad_->HideBannerAD();
  StartGuide(guide_.get(), guideStep_, [this] { PlayGuide(); });
}

void UIPickNumbers::onMessage(const std::string& name, const fw::Args& args) {
  if (name == "OnCloseUIMessage") {
    // onDestroy makes the same test, so the single Pause from awake gets a single Resume whichever
    // comes first.
    if (!resumed_) {
      resumed_ = true;
      AppManager::Resume(kClassName);
    }
    return;
  }
  if (name != "OnOpenUIMessage") return;
  // Opened without arguments, the screen keeps group_ as it is and treats the bet as already
  // earned, so Submit takes no cash.
  if (args.empty()) {
    advertised_ = true;
    return;
  }
  group_ = UserLotto{};
  group_.Index = args.getOr<int>(0, 0);
  group_.Multi = 1;
  groupIndex_ = group_.Index;
  // Only an explicit false makes a bet that is paid (or, the first time, free).
  advertised_ = args.size() > 1 ? args.getOr<bool>(1, true) : true;
  if (auto* p = pickText_.get()) p->setText("Pick 5 Numbers");
  RefreshBalls();
}

void UIPickNumbers::onDestroy() {
  if (!resumed_) {
    resumed_ = true;
    AppManager::Resume(kClassName);
  }
}

void UIPickNumbers::Slide(float x, const char* pickText) {
  if (auto* c = centre_.get()) eng::tween::localMoveX(c->transform(), x, 0.2f).linkTo(*c);
  if (auto* p = pickText_.get()) p->setText(pickText);
}

// Puts n into the first empty place. With {4, -1, 9, -1, -1}, a tap on 7 gives {4, 7, 9, -1, -1}.
// A number already chosen, or a sixth one, changes nothing, but a full row still slides the panel
// on to the lucky numbers.
void UIPickNumbers::OnNormalLottoClick(int n) {
  auto& nb = group_.NormalBalls;
  if (std::find(nb.begin(), nb.end(), n) == nb.end()) {
    auto empty = std::find(nb.begin(), nb.end(), -1);
    if (empty != nb.end()) *empty = n;
  }
  if (std::find(nb.begin(), nb.end(), -1) == nb.end()) Slide(kLuckyX, "Pick 1 Lucky Number");
  RefreshBalls();
}

void UIPickNumbers::OnColorLottoClick(int n) {
  group_.ColorBall = n;
  RefreshBalls();
}

void UIPickNumbers::OnSelectedColorClick(int n) {
  if (n == group_.ColorBall) {
    Slide(kLuckyX, "Pick 1 Lucky Number");
    group_.ColorBall = -1;
  }
  if (audio_) GameEx::SimplePlaySound_Mp3(*audio_, "CancelSelection");
  RefreshBalls();
}

// Empties the place without shifting the others, so the next pick lands in the gap: {3, 8, 15, 22,
// 41} without 15 becomes {3, 8, -1, 22, 41}, and a tap on 50 then fills the third place.
void UIPickNumbers::OnSelectedNormalClick(int n) {
  auto& nb = group_.NormalBalls;
  auto it = std::find(nb.begin(), nb.end(), n);
  if (it != nb.end()) {
    *it = -1;
    PickText();
    Slide(0, "Pick 5 Numbers");
    if (audio_) GameEx::SimplePlaySound_Mp3(*audio_, "CancelSelection");
    RefreshBalls();
    return;
  }
  PickText();
  RefreshBalls();
}

// ready_ decides both the label and what OnQuickClick does, so a change to group_ has to end here,
// usually through RefreshBalls. Otherwise the button could say one thing and do another.
void UIPickNumbers::PickText() {
  const auto& nb = group_.NormalBalls;
  ready_ = std::find(nb.begin(), nb.end(), -1) == nb.end() && group_.ColorBall != -1;
  if (auto* q = quickText_.get()) q->setText(ready_ ? "Submit" : "Quick Pick");
}

void UIPickNumbers::RefreshBalls() {
  const auto& nb = group_.NormalBalls;
  for (std::size_t i = 0; i < normals_.size(); ++i)
    if (auto* b = normals_[i].get()) {
      const int n = static_cast<int>(i);
      // The second argument is the ball's look: 0 for not chosen, 1 for a chosen ordinary number,
      // and 2 below for the chosen lucky one.
      b->Show(n, std::find(nb.begin(), nb.end(), n) != nb.end() ? 1 : 0, false);
    }
  for (std::size_t i = 0; i < colors_.size(); ++i)
    if (auto* b = colors_[i].get()) {
      const int n = static_cast<int>(i);
      b->Show(n, n == group_.ColorBall ? 2 : 0, false);
    }
  PickText();
  if (auto* y = yourGroup_.get()) y->Show(&group_);
}

// Replaces the whole group, including numbers the player has already tapped. When all six places
// are filled, RefreshBalls sets ready_, so the next press of the same button submits.
void UIPickNumbers::RandomNumber() {
  std::mt19937_64 rng(engine().random().next());
  const auto n = LottoDraw::Born(rng);
  group_ = UserLotto{};
  group_.NormalBalls = n.normals;
  group_.ColorBall = n.color;
  group_.Multi = 1;
  group_.Index = 0;
  Slide(kLuckyX, "Pick 1 Lucky Number");
  RefreshBalls();
}

void UIPickNumbers::OnQuickClick() {
  if (!ready_) {
    RandomNumber();
    return;
  }
  Submit();
}

// The checks run before anything is stored. submitted_ is set only after payment has gone through,
// so a refused payment leaves the screen open for another try, while a second tap after success
// does nothing.
void UIPickNumbers::Submit() {
  if (submitted_ || !lotto_) return;
  if (lotto_->UserLottos().size() >= LottoEntityExecute::kMaxGroups) {
    KorvexEx::Call(EventTipMessage("You already have 6 number groups"));
    OnCloseClick();
    return;
  }
  // A bet opened with an explicit false is free while IsFirstLotto() is false, and that free use
  // is then marked. Once it is true, SubCash runs only if the balance check has passed.
  if (!advertised_) {
    if (lotto_->IsFirstLotto()) {
      // The balance may have changed since the lottery screen looked: check it again, and never
      // let it go below zero.
      if (!fx_ || !Affords(fx_->GetCurrentCash("PayPal"), kCost) || !fx_->SubCash("PayPal", kCost)) {
        KorvexEx::Call(EventTipMessage("Not enough cash to bet."));
        return;
      }
    } else {
      lotto_->SetFirstLotto();
    }
  }
  submitted_ = true;
  RefreshBalls();
  lotto_->UserLottos().push_back(group_);
  lotto_->SetPickIndex();
  // The group has to be in the list before it is made the main one. If PickIndex were 3 with two
  // groups in the list, index 2 would point past the end, and the correction below sets it to 1.
  lotto_->SetMainIndex(lotto_->PickIndex() - 1);
  // PickIndex counts bets since the last claim; the new group is the last of the list.
  if (lotto_->MainIndex() != static_cast<int>(lotto_->UserLottos().size()) - 1)
    lotto_->SetMainIndex(static_cast<int>(lotto_->UserLottos().size()) - 1);
  // The record is updated after both the list and the main index are final, and the event follows
  // because its listener reads the record again to redraw.
  lotto_->UpdateEntity();
  KorvexEx::CallEmpty<EventLottoNumbers>();
  Close();
}

void UIPickNumbers::OnCloseClick() {
  KorvexEx::CallEmpty<EventLottoNumbers>();
  Close();
}

// Plays while TutorialID is 0 or 1. Saving 2 after the third step keeps the guide from starting
// again.
void UIPickNumbers::PlayGuide() {
  auto* g = guide_.get();
  if (!g || !lotto_ || lotto_->TutorialID() > 1) return;
  static const GuideStep kSteps[] = {
      {"The lottery lotto consists of 5 ordinary numbers and 1 lucky number.Here you can choose 5 numbers from 0-59 as "
       "ordinary numbers",
       {0.5f, 0.3f}, {0, 0.1f}},
      {"Then choose 1 from 0-29 as the lucky number", {0.5f, 0.3f}, {-2, 0.1f}},
      {"Click the button to quickly form a random number group", {0.5f, 0.3f}, {-1, 0.5f}},
  };
  if (PlayGuideStep(*g, kSteps, guideTargets_, guideStep_)) return;
  if (guideStep_ == 3) {
    lotto_->SaveTutorialID(2);
    g->Close();
  }
}

}  // namespace game
