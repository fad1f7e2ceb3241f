/*
 * Hands out a randomly picked prop while the game is held in pause. awake wires the buttons and
 * requests the pause, and start picks the prop and shows its text and picture. The plain button
 * and the advertisement's reward both go through grant and then close. The matching resume request
 * is sent once, at the close message or at destruction, whichever comes first.
 */
#include "game/board/screens/ui_gift_ball_panel.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/shell/ui/hud_art.hpp"
#include "game/shell/ui/late_reveal.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {
void request(EGameStatus s) { KorvexEx::Call(EventGameStausChange(s)); }
using screen_parts::partAt;
}  // namespace

void UIGiftBallPanel::awake() {
  auto& r = transform();
  if (auto* b = partAt<XScaleButton>(r, "Panel/BtnDouble")) b->OnClick().add([this] { OnDoubleClick(); });
  if (auto* b = partAt<XScaleButton>(r, "Panel/BtnGet")) b->OnClick().add([this] { OnGetClick(); });
  // Bound to life_ so that the handler, which captures this, ends with the panel.
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnAdEvent(e); }, life_.token());
  request(EGameStatus::Pause);
}

void UIGiftBallPanel::start() {
  auto& r = transform();
  if (auto* g = partAt<eng::ui::CanvasGroup>(r, "Panel/BtnGet")) RevealAfterDelay(*g, gameObject());
  // The range gives 0 or 1: 1 picks the vacuum cleaner, 0 the hammer. The pick is stored because
  // grant reads it later; before start() it is the default, the hammer.
  const bool absorb = engine().random().range(0, 2) == 1;
  _ePropType = absorb ? EPropType::EBallAbsorb : EPropType::EHammer;
  if (auto* t = partAt<eng::ui::Label>(r, "Panel/TxtTip")) t->setText(absorb ? "Find 1 vacuum cleaner!" : " Find 1 hammer!");
  // The pictures "ui_absorb" and "ui_chui" are the props' own icons, drawn by the game.
  if (auto* i = partAt<eng::ui::Image>(r, "Panel/Icon")) i->setSprite(iconSprite(absorb ? Icon::Absorb : Icon::Hammer));
}

// Covers a panel destroyed without a close message, which would otherwise leave the game paused.
void UIGiftBallPanel::onDestroy() {
  life_.cancel();
  resumeOnce();
}

// Resumes as soon as the panel is told it is closing, without waiting for its destruction.
void UIGiftBallPanel::onMessage(const std::string& name, const fw::Args&) {
  if (name == "OnCloseUIMessage") resumeOnce();
}

// The flag is set before the request goes out, so a nested or later call returns at the check.
void UIGiftBallPanel::resumeOnce() {
  if (resumed_) return;
  resumed_ = true;
  request(EGameStatus::ToResume);
}

// Adds to the count of the stored prop; without an entity manager nothing is added, yet the
// callers still close the panel.
void UIGiftBallPanel::grant(int count) {
  auto* entities = fw::Core::main()->container().tryResolve<IEntityManager>();
  if (!entities) return;
  auto& g = entities->GameEntityExcute();
  if (_ePropType == EPropType::EBallAbsorb)
    g.ChangePropAbsorbCount(count, false);
  else
    g.ChangePropHammerCount(count, false);
}

void UIGiftBallPanel::close() {
  if (auto* ui = fw::Core::main()->container().tryResolve<IUI>()) ui->CloseUI<UIGiftBallPanel>();
}

void UIGiftBallPanel::OnGetClick() {
  grant(1);
  close();
}

// The click adds no prop: the three come from OnAdEvent once the advertisement reports GIVEN.
void UIGiftBallPanel::OnDoubleClick() {
  if (auto* ad = fw::Core::main()->container().tryResolve<IAD>()) ad->ShowRewardAd(adName, false).forget("gift advertisement");
}

void UIGiftBallPanel::OnAdEvent(const ADEvent& e) {
  // The revive advertisement reports through the same event, so a reward for another unit must not
  // pay out here.
  if (e.UnitID != adName || e.Status != ADStatus::GIVEN) return;
  grant(3);
  close();
}

}  // namespace game
