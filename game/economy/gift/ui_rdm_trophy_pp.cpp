/*
 * Lists the trophy gifts and pays each at most once, free at first and for a watched advertisement
 * after that. makeList asks for an offer per gift and keeps its id and amount under the gift's
 * index. A press goes to OnGiftClick, which either pays through give() or shows a video whose
 * ADEvent leads there. The global record knows which gifts are taken and how many were paid, so
 * refreshCells reads it again after each payment. Money events fly icons to the balance labels and
 * refresh them a little later.
 */
#include "game/economy/gift/ui_rdm_trophy_pp.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/gift/item_pp_reward_info.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/items/gameobject_ex.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/entity/record_lookup.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/i_reward_anim.hpp"
#include "game/shell/ui/label_icon_pop.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

using screen_parts::part;
using lookup::service;

// Shared by all screens of this type; until it is filled in, makeList builds no cells.
fw::TemplateBuilder UIRdmTrophyPP::CellTemplate;

namespace {
RdmGlobalEntityExcute* record() { return lookup::record<RdmGlobalEntityExcute>(); }
}  // namespace

// Indexes start at 0 and names at 1: index 0 gives "GiftPP1".
std::string UIRdmTrophyPP::EventName(int index) { return fmt::format("GiftPP{}", index + 1); }

void UIRdmTrophyPP::awake() {
  auto& r = transform();
  go_BtnClose = part<XScaleButton>(r, "Panel/go_BtnClose");
  go_BtnReturn = part<XScaleButton>(r, "Panel/go_BtnReturn");
  go_BtnDa = part<XLabel>(r, "Panel/go_BtnDa");
  go_BtnPP = part<XLabel>(r, "Panel/go_BtnPP");
  content_ = screen_parts::object(r, "Panel/go_GiftScrollView/Content");
  auto token = life_.token();
  KorvexEx::Register<FXMoney>([this](const FXMoney& m) { onMoney(m); }, token);
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { onAd(e); }, token);
  if (auto* b = go_BtnClose.get()) b->OnClick().add([this] { OnClose(); });
  if (auto* b = go_BtnReturn.get()) b->OnClick().add([this] { OnClose(); });
  AppManager::Pause(kClassName);
  paused_ = true;
}

void UIRdmTrophyPP::start() {
  if (auto* anim = service<IRewardAnim>()) anim->SetTopUI(kClassName);
  makeList();
}

void UIRdmTrophyPP::onDestroy() {
  // Cancelled first, because the event handlers and the delayed refresh all use this screen.
  life_.cancel();
  pop_.kill();
  if (auto* anim = service<IRewardAnim>()) anim->RemoveTopUI(kClassName);
  // Decisions no gift paid would otherwise stay remembered for the rest of the run.
  if (auto* fx = service<IFX>())
    for (auto& id : unitIds_)
      if (!id.empty()) fx->CancelEvent(id);
  if (paused_) AppManager::Resume(kClassName);
}

void UIRdmTrophyPP::refreshTitles() {
  auto* fx = service<IFX>();
  if (!fx) return;
  if (auto* l = go_BtnDa.get(); l && l->Title) l->Title->setText(GameEx::FormatCash(fx->GetCurrentCash("Amazon"), true));
  if (auto* l = go_BtnPP.get(); l && l->Title) l->Title->setText(GameEx::FormatCash(fx->GetCurrentCash("PayPal"), true));
}

void UIRdmTrophyPP::makeList() {
  refreshTitles();
  auto* content = content_.get();
  if (!content || !CellTemplate) return;
  Gameobject_Ex::MakeItems(*content, CellTemplate, kGiftCount);
  auto* r = record();
  auto* fx = service<IFX>();
  auto& t = content->transform();
  for (int i = 0; i < kGiftCount && static_cast<std::size_t>(i) < t.childCount(); ++i) {
    auto* cell = t.child(static_cast<std::size_t>(i))->gameObject().getComponent<ItemPPRewardInfo>();
    // A missing cell is stored too, so that position i in cells_ stays gift i.
    cells_.emplace_back(cell);
    if (!cell) continue;
    const std::string event = EventName(i);
    cell->Init(i, event, [this](int index) { OnGiftClick(index); });
    std::string given;
    const bool taken = r && r->TryGetGainPP(i, given);
    // A gift taken earlier in the cycle pays nothing more, so it gets no new offer.
    if (!taken && fx)
      if (auto decided = fx->GetShowResultItem("PayPal", event)) {
        unitIds_[static_cast<std::size_t>(i)] = decided->first;
        // Kept without the sign, since the cell puts it on itself.
        amounts_[static_cast<std::size_t>(i)] = GameEx::FormatCash(decided->second.value, false);
      }
  }
  refreshCells();
}

void UIRdmTrophyPP::refreshCells() {
  auto* r = record();
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    auto* cell = cells_[static_cast<std::size_t>(i)].get();
    if (!cell) continue;
    std::string given;
    // The record is asked first, because a gift just paid has an empty id as well and would
    // otherwise look refused. A gift taken before this screen opened has no amount, so it shows
    // the refused text with the taken mark; one taken here keeps the amount it paid.
    const bool taken = r && r->TryGetGainPP(i, given);
    const auto& amount = amounts_[static_cast<std::size_t>(i)];
    if (taken)
      cell->ShowInfo(amount.empty() ? std::string(kRefusedText) : amount, true, !amount.empty());
    else if (unitIds_[static_cast<std::size_t>(i)].empty())
      cell->ShowInfo(kRefusedText, false, false);
    else
      cell->ShowInfo(amount, false, true);
  }
}

ItemPPRewardInfo* UIRdmTrophyPP::Cell(int index) const {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[static_cast<std::size_t>(index)].get();
}

void UIRdmTrophyPP::OnGiftClick(int index) {
  if (closing_ || index < 0 || index >= kGiftCount) return;
  auto* r = record();
  std::string given;
  // Checked against the record and the offers, not the look of the cell, so calls that do not come
  // from a cell are held to the same rules.
  if (!r || r->TryGetGainPP(index, given) || unitIds_[static_cast<std::size_t>(index)].empty()) return;
  currentIndex_ = index;
  currentEvent_ = EventName(index);
  // give() raises this count by one per payment, so the free gifts run out and later presses go on
  // to the advertisement.
  if (r->TrophyPPClickCount() < GameConst::GIFT_FREE_CLICK_COUNT) {
    give(index);
    return;
  }
  if (auto* ad = service<IAD>()) ad->ShowRewardAd(currentEvent_, false).forget("trophy gift advertisement");
}

void UIRdmTrophyPP::give(int index) {
  auto* r = record();
  auto& unitId = unitIds_[static_cast<std::size_t>(index)];
  if (!r || unitId.empty()) return;
  const std::string paid = unitId;
  // The id is copied and emptied before the offer is sent, so a second call for this gift stops at
  // the check above.
  unitId.clear();
  if (auto* fx = service<IFX>()) fx->SendEvent(paid);
  r->ModifyTrophyPPClickCount(1);
  // Must come before refreshCells: with the id empty and the gift not yet recorded, the cell would
  // be drawn as refused.
  r->GainPP(index, EventName(index));
  refreshCells();
}

void UIRdmTrophyPP::onAd(const ADEvent& e) {
  // Only the placement asked for last counts; results for other placements pass by.
  if (e.Status != ADStatus::GIVEN || closing_ || currentIndex_ < 0 || e.UnitID != currentEvent_) return;
  const int index = currentIndex_;
  // The pending gift is forgotten before it is paid, so a second result for the same video finds
  // nothing waiting.
  currentIndex_ = -1;
  currentEvent_.clear();
  give(index);
}

void UIRdmTrophyPP::OnClose() {
  if (closing_) return;
  closing_ = true;
  // The record is flushed only once the free gifts are used up; closing earlier leaves it as it
  // is.
  if (auto* r = record(); r && r->TrophyPPClickCount() >= GameConst::GIFT_FREE_CLICK_COUNT) r->FlushTrophy();
  Close();
  if (auto* audio = service<IAudio>()) audio->SimplePlaySound("ui_pop_close", 0, "mp3");
}

void UIRdmTrophyPP::ShowTrophyAd() {
  if (auto* ad = service<IAD>()) ad->ShowRewardAd(kClassName, false).forget("trophy advertisement");
}

void UIRdmTrophyPP::pop(XLabel* label) { PopLabelIcon(pop_, label); }

void UIRdmTrophyPP::onMoney(const FXMoney& m) {
  auto* anim = service<IRewardAnim>();
  const std::string top = anim ? anim->GetTopUI() : std::string();
  // Icons fly only when this screen is the top one or none is named, and only for money coming in,
  // so a screen above it keeps the effect to itself.
  if (anim && (top.empty() || top == kClassName) && m.Money > 0) {
    const bool pp = m.Currency == "PayPal";
    // A currency other than these two has no label: nothing flies, but the titles are still
    // refreshed below.
    auto* label = pp ? go_BtnPP.get() : m.Currency == "Amazon" ? go_BtnDa.get() : nullptr;
    if (label) {
      eng::Handle<XLabel> h(label);
      auto target = label->Icon ? label->Icon->transform().position() : label->transform().position();
      // PayPal icons aim at the label itself, the others at its icon when it has one.
      if (pp) target = label->transform().position();
      // The cast drops the fraction and the 1 keeps small sums visible: 0.40 sends one icon, 2.75
      // sends three.
      anim->PlayCircleAnim({0, 0, 0}, target, static_cast<int>(m.Money) + 1,
                           pp ? ERewardAnimIndex::EPP : ERewardAnimIndex::EDA,
                           [this, h](int) {
                             if (auto* l = h.get()) pop(l);
                           },
                           life_.token());
    }
  }
  refreshLater(life_.token()).forget("trophy titles");
}

// The balances are read again only after the delay, so the labels do not change the moment the
// money event comes in.
eng::Task<void> UIRdmTrophyPP::refreshLater(eng::CancellationToken token) {
  co_await eng::delayMs(static_cast<int>(kRefreshMs), eng::TimeBase::Game, token);
  refreshTitles();
}

}  // namespace game
