/*
 * Runs the diamond shop screen: a strip of kinds, the content pages, the two balances and a
 * first-visit guide. Arrow buttons and kind presses both end in scrollTo(), which keeps strip,
 * page, background and arrows on _curDataIndex, while _scrolling turns away input until the strip
 * arrives. Money events refresh the balances and may play a reward animation. Delayed work and
 * event registrations hang on the token of life_, which onDestroy() cancels. The guide walks
 * through _guideRoles, one press at a time, and can close the shop at its end.
 */
#include "game/economy/diamond/ui_rdm_shop_diamond.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/diamond/event_shop_click.hpp"
#include "game/economy/diamond/rolvo_shop_lists.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "game/shell/ui/guide_steps.hpp"
#include "game/shell/ui/i_reward_anim.hpp"
#include "game/shell/ui/panel_move_comp.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

namespace {

using lookup::service;

// A missing path gives an empty handle instead of an error, which is why users of these handles
// test get() first.
template <class T>
eng::Handle<T> find(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  return t ? eng::Handle<T>(t->gameObject().getComponent<T>()) : eng::Handle<T>();
}

void setTitle(const eng::Handle<XLabel>& l, const std::string& text) {
  if (auto* x = l.get())
    if (auto* t = x->Title.get()) t->setText(text);
}

}  // namespace

eng::GameObject* UIRdmShopDiamond::part(const char* path) const {
  auto* t = transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

void UIRdmShopDiamond::awake() {
  auto& r = transform();
  go_Bg = find<eng::ui::Image>(r, "Bg");
  go_BtnReturn = find<XScaleButton>(r, "Content/BtnReturn");
  go_PreBtn = find<XScaleButton>(r, "Content/PreBtn");
  go_NextBtn = find<XScaleButton>(r, "Content/NextBtn");
  go_KindScroll = find<RolvoScrollShopKinds>(r, "Content/GroupKinds");
  go_ContentsScroll = find<RolvoScrollShopRedeem>(r, "Content/Contents");
  go_KindsEntry = find<RolvoEntryShopKinds>(r, "Content/KindsEntry");
  go_LablePP = find<XLabel>(r, "Content/Top/LablePP");
  go_LabelDiamond = find<XLabel>(r, "Content/Top/LabelDiamond");
  go_GuideMask = find<GuideMask>(r, "Guide");
  _panelMove = find<PanelMoveComp>(r, "Content");
  if (auto* b = go_PreBtn.get()) b->OnClick().add([this] { OnPreClick(); });
  if (auto* b = go_NextBtn.get()) b->OnClick().add([this] { OnNextClick(); });
  if (auto* b = go_BtnReturn.get()) b->OnClick().add([this] { OnReturnClick(); });
  // Registered with the life_ token, so the handler, which captures `this`, is bound to the
  // screen's lifetime.
  KorvexEx::Register<FXMoney>([this](const FXMoney& m) { OnMoney(m); }, life_.token());
  if (auto* entry = go_KindsEntry.get()) entry->OnScrollEnd = [](float) {};
  KorvexEx::Register<EventShopClick>([this](const EventShopClick& e) { OnShopClick(e); }, life_.token());
  if (auto* mask = go_GuideMask.get()) {
    mask->Init();
    mask->clickAction = [this] { OnGuideClick(); };
    // The mask stays closed until StartGuide() finds a step to show.
    mask->Close();
  }
}

void UIRdmShopDiamond::start() {
  if (auto* anim = service<IRewardAnim>()) anim->SetTopUI(kClassName);
  AppManager::Pause(kClassName);
  // Remembered so that onDestroy() resumes only what start() paused; a screen destroyed before
  // start() must not send a Resume without its Pause.
  paused_ = true;
  if (auto* entry = go_KindsEntry.get()) entry->OnAddItemComplete = [] { eng::Log::info("OnAddItemCompleted"); };
  ShowCurrencies();
  ShowPreButtons();
  if (auto* ad = service<IAD>()) ad->HideBannerAD();
  defaultView(life_.token()).forget("diamond shop default view");
}

void UIRdmShopDiamond::onDestroy() {
  // Cancelled first, so that waits and callbacks still pending see the token before they touch the
  // screen.
  life_.cancel();
  seq.kill();
  if (auto* anim = service<IRewardAnim>()) anim->RemoveTopUI(kClassName);
  if (paused_) AppManager::Resume(kClassName);
  paused_ = false;
  if (auto* ad = service<IAD>()) ad->ShowBannerAD();
  _assetBgs.clear();
}

// Real time: the board's clock stands still while the shop is open.
eng::Task<void> UIRdmShopDiamond::defaultView(eng::CancellationToken token) {
  co_await eng::delayMs(100, eng::TimeBase::Unscaled, token);
  // The screen may have been destroyed during the wait, so the token is tested before members are
  // used; the same holds after the second wait.
  if (token.isCancelled()) co_return;
  // Opens on page 1, the second page, which is item 2 of the strip.
  SetDefaultIndex(1);
  co_await eng::delayMs(500, eng::TimeBase::Unscaled, token);
  if (token.isCancelled()) co_return;
  auto* e = service<IEntityManager>();
  // The guide needs a tutorial not yet marked as done and a diamond balance above zero. Without
  // the entity manager the mark can't be read, and no guide starts.
  if (e && !e->Get<RdmGlobalEntityExcute>().DiamondShopTutorial() && RdmNS::RdmApi::GetCash("Diamond") > 0)
    StartGuide();
}

void UIRdmShopDiamond::ShowCurrencies() {
  setTitle(go_LabelDiamond, GameEx::FormatCash(RdmNS::RdmApi::GetCash("Diamond"), false));
  setTitle(go_LablePP, GameEx::FormatCash(RdmNS::RdmApi::GetCash("PayPal"), true));
}

// The arrows follow the page index: page 0 hides the previous button, and page kKindCount - 1
// hides the next one.
void UIRdmShopDiamond::ShowPreButtons() {
  if (auto* b = go_NextBtn.get()) b->gameObject().setActive(_curDataIndex < kKindCount - 1);
  if (auto* b = go_PreBtn.get()) b->gameObject().setActive(_curDataIndex > 0);
}

void UIRdmShopDiamond::SetDefaultIndex(int index) { scrollTo(index, 0); }

void UIRdmShopDiamond::scrollTo(int page, float seconds) {
  // Clamped here for all callers, so a step beyond either end scrolls to the end page, and the
  // index stays usable for the background name.
  _curDataIndex = std::clamp(page, 0, kKindCount - 1);
  // The strip's kind cells start at item 1: kind k (1..6) is page k - 1.
  auto token = life_.token();
  if (auto* kinds = go_KindScroll.get()) {
    // The strip's arrival unlocks input. The token is tested first because the callback can
    // outlive the screen.
    kinds->smoothScrollTo(_curDataIndex + 1, seconds, [this, token] {
      if (!token.isCancelled()) _scrolling = false;
    });
  } else {
    // With no strip there is no arrival to wait for, so the lock set by the caller is released at
    // once.
    _scrolling = false;
  }
  if (auto* pages = go_ContentsScroll.get()) pages->smoothScrollTo(_curDataIndex, seconds);
  if (auto* img = go_Bg.get()) img->setSprite(GetBg("bg" + std::to_string(_curDataIndex)));
  _bgName = "bg" + std::to_string(_curDataIndex);
  ShowPreButtons();
}

eng::SpritePtr UIRdmShopDiamond::GetBg(const std::string& name) {
  auto* loader = service<fw::AssetLoader>();
  if (!loader) return nullptr;
  // One entry per name is kept until onDestroy(), so returning to a page reuses its AssetInfo. The
  // reference stays valid while the entry is filled in.
  auto& info = _assetBgs[name];
  if (!info) info = std::make_unique<AssetInfo<eng::ui::Image>>(*loader, fmt::format(fmt::runtime(kFormatPath), name));
  try {
    // The loaded picture is kept as a hidden instance under the screen.
    auto* img = info->GetInstance(&transform());
    if (!img) return nullptr;
    img->gameObject().setActive(false);
    return img->sprite();
  } catch (const std::exception& ex) {
    // A failed load costs only the picture: the caller gets null and the scroll goes on.
    eng::Log::error("UIRdmShopDiamond: the background {} did not load: {}", name, ex.what());
    return nullptr;
  }
}

void UIRdmShopDiamond::OnPreClick() {
  if (_scrolling) return;
  // Locked before the scroll starts, because scrollTo() may release the lock itself when there is
  // no strip.
  _scrolling = true;
  ScrollOneItem(true, 1);
}

void UIRdmShopDiamond::OnNextClick() {
  if (_scrolling) return;
  _scrolling = true;
  ScrollOneItem(false, 1);
}

void UIRdmShopDiamond::ScrollOneItem(bool left, int moveCount) {
  scrollTo(_curDataIndex + (left ? -moveCount : moveCount), kScrollSeconds);
}

void UIRdmShopDiamond::OnShopClick(const EventShopClick& e) {
  // Strip items are one ahead of pages: on page 2 the current cell is item 3, and an event from it
  // changes nothing. Events during a scroll are dropped, which includes cells the strip passes.
  if (e.DataIndex == _curDataIndex + 1 || _scrolling) return;
  if (auto* audio = service<IAudio>()) audio->SimplePlaySound("click", 0, "ogg");
  eng::Log::info("_curKindIndex:{}", e.DataIndex);
  // A stop of the strip ends here; only a press moves the pages.
  if (!e.IsKindItemClick) return;
  // Spacer cells also carry an index, and item 0 would otherwise become page -1.
  if (e.DataIndex < 1 || e.DataIndex > kKindCount) return;
  _scrolling = true;
  // Straight to the tapped kind: the page, the index, the background and the buttons agree.
  scrollTo(e.DataIndex - 1, kScrollSeconds);
}

void UIRdmShopDiamond::pulse(XLabel& label) {
  auto* icon = label.Icon.get();
  if (!icon) return;
  // Both labels share one sequence, so the running pulse is ended before another begins and two
  // never scale the same icon at once.
  seq.kill(true);
  auto& t = icon->transform();
  auto s = eng::tween::sequence();
  // Grows to 1.4 and returns to 1.0, a tenth of a second in all.
  s.append(eng::tween::scale(t, 1.4f, 0.05f)).append(eng::tween::scale(t, 1.0f, 0.05f));
  s.linkTo(icon->gameObject());
  seq = s;
}

void UIRdmShopDiamond::OnMoney(const FXMoney& money) {
  auto* anim = service<IRewardAnim>();
  // The animation is for gains in the two shown currencies, and only while this screen is the top
  // one. A purchase sends a positive Diamond event, which animates, and a negative PayPal event,
  // which just refreshes the numbers.
  if (anim && anim->GetTopUI() == kClassName && money.Money > 0 &&
      (money.Currency == "PayPal" || money.Currency == "Diamond")) {
    const bool pp = money.Currency == "PayPal";
    const auto& target = pp ? go_LablePP : go_LabelDiamond;
    if (auto* l = target.get(); l && l->Icon.get()) {
      // The label is held by handle, since the animation ends later and the label may be gone by
      // then.
      eng::Handle<XLabel> h(l);
      auto token = life_.token();
      // The cast drops the fraction and 1 is added, so small gains still count: 0.3 passes 1 and
      // 2.5 passes 3.
      anim->PlayAnim({0, 0, 0}, l->Icon->transform().position(), static_cast<int>(money.Money) + 1,
                     pp ? ERewardAnimIndex::EPP : ERewardAnimIndex::EDA, 200, [this, token, h](int) {
                       if (token.isCancelled()) return;
                       if (auto* x = h.get()) pulse(*x);
                     });
    }
  }
  // Runs for all money events, spending included, so the labels follow the stored balances.
  ShowCurrencies();
}

void UIRdmShopDiamond::OnReturnClick() {
  // closing_ stays set, so more presses during the hide animation don't start a second close.
  if (closing_) return;
  closing_ = true;
  closeAfterHide(life_.token()).forget("diamond shop close");
}

eng::Task<void> UIRdmShopDiamond::closeAfterHide(eng::CancellationToken token) {
  if (auto* move = _panelMove.get()) co_await move->DoHide();
  // Something else may have destroyed the screen while it was sliding out; Close() must not run
  // then.
  if (token.isCancelled()) co_return;
  Close();
}

// ---------------------------------------------------------------- guide

eng::ui::RectTransform* UIRdmShopDiamond::guideTarget(GuideRole role) const {
  auto* mask = go_GuideMask.get();
  if (!mask) return nullptr;
  auto frameable = [mask](eng::Transform* t) { return FrameableGuideTarget(*mask, t ? &t->gameObject() : nullptr); };
  switch (role) {
    case GuideRole::Kinds:
      return frameable(transform().find("Content/GroupKinds"));
    case GuideRole::Cell: {
      auto* pages = go_ContentsScroll.get();
      auto* holder = pages ? pages->CurrentItem() : nullptr;
      // CurrentItem() is null until the page list has noted a centre holder in its step, so the
      // list's own middle holder stands in.
      if (!holder && pages) holder = pages->middleHolder();
      auto* root = holder ? holder->root.get() : nullptr;
      if (!root || root->transform().childCount() == 0) return nullptr;
      auto& rt = root->transform();
      eng::Transform* page = nullptr;
      // A root can hold hidden pages beside the shown one, so the first active child is taken as
      // the page.
      for (std::size_t i = 0; i < rt.childCount() && !page; ++i)
        if (rt.child(i)->gameObject().activeSelf()) page = rt.child(i);
      // With no active child, the last one is used; the earlier check guarantees there is at least
      // one.
      if (!page) page = rt.child(rt.childCount() - 1);
      return frameable(page->find("Item0"));
    }
    case GuideRole::Return:
      return frameable(go_BtnReturn.get() ? &go_BtnReturn->transform() : nullptr);
  }
  return nullptr;
}

void UIRdmShopDiamond::StartGuide() {
  // Without a mask nothing starts, and the tutorial is not marked as done.
  if (!go_GuideMask.get()) return;
  _guideRoles.clear();
  for (GuideRole role : {GuideRole::Kinds, GuideRole::Cell, GuideRole::Return}) {
    // Steps whose control can't be framed now are left out, so the guide may run with fewer than
    // three, or with none and finish at once.
    if (guideTarget(role))
      _guideRoles.push_back(role);
    else
      eng::Log::warning("{}: guide step {} has no control on screen, skipped", kClassName, static_cast<int>(role));
  }
  _guideIndex = 0;
  _guideReturnShown = false;
  showGuideStep();
}

void UIRdmShopDiamond::showGuideStep() {
  auto* mask = go_GuideMask.get();
  if (!mask) return;
  const auto n = static_cast<int>(_guideRoles.size());
  // Past the last step: with three roles, the third press makes the index 3 and ends the guide
  // here. An empty role list gets here directly.
  if (_guideIndex >= n) {
    if (auto* e = service<IEntityManager>()) e->Get<RdmGlobalEntityExcute>().SetDiamondShopTutorial();
    mask->Close();
    // The shop closes as the press over its return button would; a guide that could not
    // show that button leaves the shop open for the player who just came in.
    if (_guideReturnShown) Close();
    return;
  }
  const GuideRole role = _guideRoles[static_cast<std::size_t>(_guideIndex)];
  // Looked up again for each step, because the control found in StartGuide() may have gone since.
  auto* target = guideTarget(role);
  if (!target) {
    eng::Log::warning("{}: guide step {} has no control on screen any more, skipped", kClassName, static_cast<int>(role));
    ++_guideIndex;
    // The recursion ends, as the index grows by one each time and the check above stops it at n.
    return showGuideStep();
  }
  // The press through the hole is the guide's own button, laid over the framed control.
  mask->PlaceTargetButtonOver(*target);
  switch (role) {
    case GuideRole::Kinds:
      mask->Play(*target, kGuideKinds, {0.5f, 1}, {0, 0}, {0, 0});
      break;
    case GuideRole::Cell:
      mask->Play(*target, kGuideCell, {0.5f, -0.1f}, {0, 0}, {0, 0});
      break;
    case GuideRole::Return:
      mask->Play(*target);
      // Lets the next press close the shop, in step with the button being framed.
      _guideReturnShown = true;
      // Marked as done as soon as the last step appears, so leaving the shop without that press
      // doesn't bring the guide back.
      if (auto* e = service<IEntityManager>()) e->Get<RdmGlobalEntityExcute>().SetDiamondShopTutorial();
      break;
  }
}

void UIRdmShopDiamond::OnGuideClick() {
  // The index moves first, so showGuideStep() shows the next role or finishes after the last one.
  ++_guideIndex;
  showGuideStep();
}

}  // namespace game
