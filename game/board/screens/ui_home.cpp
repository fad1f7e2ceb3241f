/*
 * Fills the home page from the player's progress and turns the start button into a request for a
 * normal game. awake looks up the parts and services that start then reads, so it has to run
 * first.
 */
#include "game/board/screens/ui_home.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

void UIHome::awake() {
  auto& r = transform();
  if (auto* t = r.find("BtnStart")) m_BtnStart = t->gameObject().getComponent<eng::ui::Button>();
  if (auto* t = r.find("Card/TxtLevel")) m_TxtLevel = t->gameObject().getComponent<eng::ui::Label>();
  if (auto* t = r.find("Card/Best/TxtBestScore")) m_TxtBestScore = t->gameObject().getComponent<eng::ui::Label>();
  if (auto* b = m_BtnStart.get()) b->onClick().add([this] { OnBtnStartClick(); });
  _entityManager = fw::Core::main()->container().tryResolve<IEntityManager>();
}

void UIHome::start() {
  // The template's placeholder texts stay when there is no progress to read.
  if (!_entityManager) return;
  auto& g = _entityManager->GameEntityExcute();
  // Comes before HighScore() is read, so the label shows the record as it stands after the
  // clearing.
  g.ClearScore();
  if (auto* t = m_TxtBestScore.get()) t->setText(std::to_string(g.HighScore()));
  if (auto* t = m_TxtLevel.get()) t->setText("LEVEL " + std::to_string(g.GameLevel()));
}

void UIHome::OnBtnStartClick() {
  KorvexEx::Call(EventGameStausChange(EGameStatus::ToNormalStart));
  Close();
}

}  // namespace game
