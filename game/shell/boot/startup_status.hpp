#pragma once
#include <string>

namespace game {

// How far start-up came: the desktop program ends non-zero, or the window shows the text, when
// start-up could not go on.
struct StartupStatus {
  static void fail(const std::string& what);
  static bool failed();
  static const std::string& failure();
  static void reachedFirstGame();
  static bool firstGameReached();
  static void reset();
};

}  // namespace game
