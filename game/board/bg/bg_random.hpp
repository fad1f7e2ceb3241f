#pragma once

namespace eng {
class Engine;
class Random;
}  // namespace eng

namespace game {

// The background's own random stream, one per engine and always from the same seed: the
// decoration runs all game long, and drawing from the engine's source would move the sequence
// that the board's drops and offers follow.
eng::Random& BgRandom(eng::Engine& engine);

}  // namespace game
