#pragma once
#include <cstdint>

namespace game {

// What the reward bar reads of the lottery record for its red point. The lottery's floor sits
// beside the board's, so the application binds the lottery's own answer under this interface.
class ILottoDrawState {
 public:
  virtual ~ILottoDrawState() = default;
  // The slot of the latest result drawn, in the lottery's local seconds.
  virtual std::int64_t LastDrawTicks() = 0;
  // A settled result waits to be replayed on the lottery screen.
  virtual bool Given() = 0;
};

}  // namespace game
