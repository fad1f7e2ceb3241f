#pragma once

namespace testing_support {

class GameHarness;

// Clears the board and lays 200 balls of grades 1 to 3 in rows from the floor up, then lets them
// settle for 8 s of game time: the standard full board of the benchmarks.
void fillBoardWith200Balls(GameHarness& h);

}  // namespace testing_support
