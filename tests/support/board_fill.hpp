#pragma once

namespace testing_support {

class GameHarness;

// Clears the board and lays 200 balls of grades 1 to 3 in rows from the floor up, then lets them
// settle for 8 s of game time: the standard full board of the benchmarks.
void fillBoardWith200Balls(GameHarness& h);

// As a pile looks in play: 200 balls laid in bands of two rows of one grade (1, 2, 3, 1, ...),
// neighbours of a row touching, settled for 8 s of game time. Most balls touch one of their own
// grade, so the link check finds groups all over the pile and outlines them.
void fillBoardWithLinkedPile(GameHarness& h);

}  // namespace testing_support
