#pragma once

namespace game {

// Calls into the phone's own facilities that the game makes directly.
struct NativeCall {
  // Asks the store to let the player rate the game; true when the store took the request (the
  // desktop has no store and says false).
  static bool CallRating();
};

}  // namespace game
