/*
 * Runs the two screens shown when a board ends: one leads only to a restart, the other offers a
 * revive for an advertisement or a restart. Each finds its buttons and services in awake, then
 * fills the score labels in start. A choice ends in a status request followed by closing the
 * screen. The revive is decided by an ADEvent and not by the click, which merely starts the
 * advertisement.
 */
#include "game/board/screens/ui_finish.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/board/screens/score_texts.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/late_reveal.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {
using screen_parts::part;
void request(EGameStatus s) { KorvexEx::Call(EventGameStausChange(s)); }
}  // namespace

// Without an entity manager it returns at once, so the sound is skipped too. A missing label or
// audio service skips just its own step.
void ShowFinishScores(eng::Transform& root) {
  auto& c = fw::Core::main()->container();
  auto* entities = c.tryResolve<IEntityManager>();
  if (!entities) return;
  auto texts = ScoreTexts::Of(entities->GameEntityExcute());
  if (texts.breakRecord) eng::Log::info("破纪录");
  if (auto* t = root.find("Panel/TxtBestScore"))
    if (auto* l = t->gameObject().getComponent<eng::ui::Label>()) l->setText(texts.best);
  if (auto* t = root.find("Panel/TxtScore"))
    if (auto* l = t->gameObject().getComponent<eng::ui::Label>()) l->setText(texts.score);
  if (auto* audio = c.tryResolve<IAudio>()) GameEx::SimplePlaySound_Mp3(*audio, "gamefinish");
}

// ------------------------------------------------------------------ finish

void UIFinish::awake() {
  go_BtnRestart = part<XScaleButton>(transform(), "Panel/BtnRestart");
  if (auto* b = go_BtnRestart.get()) b->OnClick().add([this] { OnCloseClick(); });
  _ui = fw::Core::main()->container().tryResolve<IUI>();
}

void UIFinish::start() { ShowFinishScores(transform()); }

// The restart is requested even when no IUI was resolved; only the closing depends on it.
void UIFinish::OnCloseClick() {
  request(EGameStatus::ToRestart);
  if (_ui) _ui->CloseUI<UIFinish>();
}

// ------------------------------------------------------------------ revive

void UIReceive::awake() {
  m_BtnReceive = part<XScaleButton>(transform(), "Panel/BtnReceive");
  m_BtnContinue = part<XScaleButton>(transform(), "Panel/BtnContinue");
  if (auto* b = m_BtnReceive.get()) b->OnClick().add([this] { OnReceiveClick(); });
  if (auto* b = m_BtnContinue.get()) {
    b->OnClick().add([this] { OnCloseClick(); });
    // May find no group; start() then leaves the button as the template built it.
    continueGroup_ = b->gameObject().getComponent<eng::ui::CanvasGroup>();
  }
  // The handler captures this, so the subscription is bound to life_, which onDestroy cancels.
  // Without that, an event could reach a destroyed screen.
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnADHandler(e); }, life_.token());
  _ui = fw::Core::main()->container().tryResolve<IUI>();
}

void UIReceive::start() {
  ShowFinishScores(transform());
  if (auto* g = continueGroup_.get()) RevealAfterDelay(*g, gameObject());
}

void UIReceive::onDestroy() { life_.cancel(); }

// Grants nothing itself. The task is left to run on its own, and the screen stays open until
// OnADHandler sees the reward or the player declines.
void UIReceive::OnReceiveClick() {
  auto* ad = fw::Core::main()->container().tryResolve<IAD>();
  if (ad) ad->ShowRewardAd(GameConst::Ad_Revive, false).forget("revive advertisement");
}

void UIReceive::OnADHandler(const ADEvent& e) {
  // Other placements, such as the gift panel's, send the same event type, so the unit is checked
  // as well as the status. Any status but GIVEN leaves the offer open.
  if (e.UnitID != GameConst::Ad_Revive || e.Status != ADStatus::GIVEN) return;
  request(EGameStatus::ToReceive);
  if (_ui) _ui->CloseUI<UIReceive>();
}

// Declining takes the same way as the finish screen: a new game, without reviving this board.
void UIReceive::OnCloseClick() {
  request(EGameStatus::ToRestart);
  if (_ui) _ui->CloseUI<UIReceive>();
}

}  // namespace game
