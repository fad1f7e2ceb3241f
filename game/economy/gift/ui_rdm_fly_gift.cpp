/*
 * Offers four boxes, shuffles them face down and opens one for each advertisement watched to the
 * end. Control runs from start(), which asks the cash service for an offer per box and plays the
 * shuffle, to a press that requests a video, to the ADEvent that opens the box and sends its
 * offer. The event name ties these together: it is the key of byEvent_ and the advertisement
 * placement, while the box's UnitId names the offer. closing_ is set before the screen closes and
 * stops presses and late advertisement results from then on.
 */
#include "game/economy/gift/ui_rdm_fly_gift.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/gift/item_fly_gift_box.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/collection_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

using screen_parts::part;
using lookup::service;

void UIRdmFlyGift::awake() {
  auto& r = transform();
  go_BtnReturn = part<XScaleButton>(r, "Panel/go_BtnReturn");
  go_BtnReward = part<XScaleButton>(r, "Panel/go_BtnReward");
  go_Items = screen_parts::object(r, "Panel/go_Items");
  go_Fill = part<XProg>(r, "Panel/go_Fill");
  go_BtnAM = part<XLabel>(r, "Panel/go_BtnAM");
  go_BtnPP = part<XLabel>(r, "Panel/go_BtnPP");
  // Both handlers capture this screen, so they are registered under a token that onDestroy cancels
  // before anything else.
  auto token = life_.token();
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { onAd(e); }, token);
  KorvexEx::Register<FXMoney>([this](const FXMoney&) { refreshLater(life_.token()).forget("fly gift titles"); },
                              token);
  if (auto* b = go_BtnReward.get()) b->OnClick().add([this] { OnBtnReward(); });
  if (auto* b = go_BtnReturn.get()) b->OnClick().add([this] { OnBtnReturn(); });
  refreshTitles();
}

void UIRdmFlyGift::start() {
  AppManager::Pause(kClassName);
  paused_ = true;
  KorvexEx::Call(EventToUIFlyGift{EFlyGiftState::EGiftClick});
  // The order matters: the animation needs the boxes and start positions that fillBoxes collects,
  // and the progress counts those boxes.
  fillBoxes();
  playBoxAnim();
  refreshProgress();
}

void UIRdmFlyGift::onDestroy() {
  life_.cancel();
  boxAnim_.kill();
  // Offers of boxes left shut would otherwise stay remembered for the rest of the run.
  if (auto* fx = service<IFX>())
    for (auto& h : boxes_)
      if (auto* box = h.get(); box && !box->Opened() && !box->Refused()) fx->CancelEvent(box->UnitId);
  // Pause is called in start(), so a screen destroyed before it started must not resume what it
  // never paused.
  if (paused_) AppManager::Resume(kClassName);
  KorvexEx::Call(EventToUIFlyGift{EFlyGiftState::EEnterNextCycle});
}

void UIRdmFlyGift::refreshTitles() {
  auto* fx = service<IFX>();
  if (!fx) return;
  if (auto* l = go_BtnAM.get(); l && l->Title) l->Title->setText(GameEx::FormatCash(fx->GetCurrentCash("Amazon"), true));
  if (auto* l = go_BtnPP.get(); l && l->Title) l->Title->setText(GameEx::FormatCash(fx->GetCurrentCash("PayPal"), true));
}

// Waits 777 ms after a money event before it reads the balances again. Each event starts its own
// wait, and the token ends it with the screen.
eng::Task<void> UIRdmFlyGift::refreshLater(eng::CancellationToken token) {
  co_await eng::delayMs(static_cast<int>(kRefreshMs), eng::TimeBase::Game, token);
  refreshTitles();
}

void UIRdmFlyGift::fillBoxes() {
  auto* items = go_Items.get();
  auto* fx = service<IFX>();
  if (!items) return;
  auto& t = items->transform();
  for (int i = 0; i < kBoxCount && static_cast<std::size_t>(i) < t.childCount(); ++i) {
    auto* box = t.child(static_cast<std::size_t>(i))->gameObject().getComponent<ItemFlyGiftBox>();
    if (!box) continue;
    const BoxRow& row = kBoxes[i];
    std::string unitId;
    std::optional<RdmNS::CanShowResult> result;
    // An offer counts only if the service is there, says yes and also fills in a result. Otherwise
    // UnitId stays empty, which is what marks the box as refused, and the text is the empty one.
    const bool ok = fx && fx->ShowCollectWithEvent(row.currency, row.event, unitId, result) && result;
    box->UnitId = ok ? unitId : std::string();
    box->Init(ok ? GameEx::FormatCash(result->value, true) : ItemFlyGiftBox::kEmptyText, row.event,
              [this](ItemFlyGiftBox& b) { onBoxClick(b); });
    // Taken before any box moves: these are the places the shuffle deals out again.
    startPositions_.push_back(box->transform().position());
    boxes_.emplace_back(box);
    byEvent_[row.event] = box;
  }
}

void UIRdmFlyGift::playBoxAnim() {
  auto* items = go_Items.get();
  if (!items) return;
  // The amounts can be read while the screen opens.
  for (auto& h : boxes_)
    if (auto* b = h.get()) {
      b->SetState(EBoxState::EResetToInit);
      b->SetState(EBoxState::EPreview);
    }
  boxAnim_ = eng::tween::sequence();
  boxAnim_.appendInterval(1.0f);
  // One second in, the boxes are set face up once more and then told to flip. SetState(EToDefault)
  // only starts the flip, which runs as a sequence of its own.
  boxAnim_.appendCallback([this] {
    for (auto& h : boxes_)
      if (auto* b = h.get()) {
        b->SetState(EBoxState::EResetToInit);
        b->SetState(EBoxState::EPreview);
        b->SetState(EBoxState::EToDefault);
      }
  });
  // Leaves room for that separate flip, 2 * 0.4 = 0.8 seconds. The gathering therefore starts at
  // 1.8 seconds, the spreading at 2.2, and the boxes rest at 2.6.
  boxAnim_.appendInterval(2 * ItemFlyGiftBox::kFlipSeconds);
  const eng::Vec3 centre = items->transform().position();
  bool first = true;
  for (auto& h : boxes_)
    if (auto* b = h.get()) {
      auto move = eng::tween::move(b->transform(), centre, 0.4f);
      // The first move is appended and the others join it, so all boxes travel at the same time
      // instead of one after another.
      first ? boxAnim_.append(move) : boxAnim_.join(move);
      first = false;
    }
  const auto shuffled = CollectionEx::UpsetList(startPositions_, engine().random());
  first = true;
  std::size_t next = 0;
  // In the order of the event map, as the boxes were keyed.
  for (auto& [event, h] : byEvent_)
    if (auto* b = h.get(); b && next < shuffled.size()) {
      eng::Handle<ItemFlyGiftBox> box = h;
      // Map order is FlyAM1, FlyAM2, FlyPP1, FlyPP2, so FlyAM1 goes to the first shuffled place.
      // The mark appears only on arrival, after the state changes that would hide it.
      auto move = eng::tween::move(b->transform(), shuffled[next++], 0.4f).onComplete([box] {
        if (auto* x = box.get()) x->ShowAdMark();
      });
      first ? boxAnim_.append(move) : boxAnim_.join(move);
      first = false;
    }
  boxAnim_.linkTo(gameObject());
}

int UIRdmFlyGift::OpenedCount() const {
  int n = 0;
  for (auto& h : boxes_)
    if (auto* b = h.get(); b && b->Opened()) ++n;
  return n;
}

// Gives null for a name that is no box here; onAd relies on that to drop advertisement results
// meant for other placements.
ItemFlyGiftBox* UIRdmFlyGift::Box(const std::string& event) const {
  auto it = byEvent_.find(event);
  return it == byEvent_.end() ? nullptr : it->second.get();
}

void UIRdmFlyGift::refreshProgress() {
  const int n = OpenedCount();
  if (auto* p = go_Fill.get()) {
    p->SetProg(static_cast<float>(n), kBoxCount);
    if (auto* t = p->TxtProg.get()) t->setText(fmt::format("{}/{}", n, kBoxCount));
  }
  auto* reward = go_BtnReward.get();
  if (!reward) return;
  auto& obj = reward->gameObject();
  // The final button and its first child are on only at the full count: with two boxes open the
  // text reads "2/4" and both are off.
  CompEx::SetEnable(obj, n == kBoxCount);
  if (obj.transform().childCount() > 0) obj.transform().child(0)->gameObject().setActive(n == kBoxCount);
  if (n != kBoxCount) return;
  // The punch below repeats without end, so tweens already on the button are cleared first.
  eng::tween::killTarget(obj);
  eng::tween::punchRotation(obj.transform(), 20, 1.0f, {.vibrato = 10, .elasticity = 1})
      .setDelay(0.6f)
      .setLoops(-1, eng::LoopType::Yoyo);
}

void UIRdmFlyGift::onBoxClick(ItemFlyGiftBox& box) {
  // An open box has paid, and a refused one has nothing to pay: neither asks for a video.
  if (closing_ || box.Opened() || box.Refused()) return;
  if (auto* ad = service<IAD>()) ad->ShowRewardAd(box.AdId, false).forget("fly gift advertisement");
}

void UIRdmFlyGift::onAd(const ADEvent& e) {
  if (e.Status != ADStatus::GIVEN || closing_) return;
  auto* box = Box(e.UnitID);
  if (!box || box->Opened() || box->Refused()) return;
  if (auto* audio = service<IAudio>()) audio->SimplePlaySound("fly_gift_open", 0, "mp3");
  // The box is marked open before its offer is sent, so a repeated result for the same placement
  // stops at the check above, and onDestroy does not cancel an offer already sent.
  box->SetState(EBoxState::EHasClick);
  refreshProgress();
  if (auto* fx = service<IFX>()) fx->SendEvent(box->UnitId);
}

void UIRdmFlyGift::OnBtnReward() {
  if (closing_ || OpenedCount() != kBoxCount) return;
  // This payment is named by currency and event, not by a remembered offer id as the boxes are.
  if (auto* fx = service<IFX>()) fx->SendEvent("PayPal", "BoxPP");
  if (auto* reward = go_BtnReward.get()) {
    auto& obj = reward->gameObject();
    eng::tween::killTarget(obj);
    // Stopping the punch may leave the button tilted, so it is set straight.
    obj.transform().setLocalRotation(0);
    CompEx::SetEnable(obj, false);
    if (obj.transform().childCount() > 0) obj.transform().child(0)->gameObject().setActive(false);
  }
  close();
}

void UIRdmFlyGift::OnBtnReturn() {
  if (closing_) return;
  // The player can leave during the shuffle, so its moves and callbacks are stopped before
  // closing.
  boxAnim_.kill();
  close();
  KorvexEx::Call(EventToUIFlyGift{EFlyGiftState::EEnterNextCycle});
}

void UIRdmFlyGift::close() {
  // Set before Close() so that whatever arrives while the screen goes away is ignored.
  closing_ = true;
  Close();
}

}  // namespace game
