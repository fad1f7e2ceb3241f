/*
 * Builds the display strings for a run's score and best score, and tells whether the run beat the
 * record. The progress overload passes its two numbers to the other one.
 */
#include "game/board/screens/score_texts.hpp"

#include <algorithm>

#include "game/shell/entity/game_entity_excute.hpp"

namespace game {

ScoreTexts ScoreTexts::Of(std::int32_t score, std::int32_t highScore) {
  ScoreTexts t;
  // Strictly greater: equalling the record is no new one, so 500 against 500 gives false, and 501
  // gives true with 501 shown as the best.
  t.breakRecord = highScore < score;
  t.best = "BEST:<color=#FFFF00>" + std::to_string(std::max(score, highScore)) + "</color>";
  t.score = "SCORE\n<color=#FFFF00>" + std::to_string(score) + "</color>";
  return t;
}

ScoreTexts ScoreTexts::Of(const GameEntityExcute& progress) { return Of(progress.Score(), progress.HighScore()); }

}  // namespace game
