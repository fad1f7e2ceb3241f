/*
 * Keeps the outcome of start-up in process-wide state that lasts until reset.
 */
#include "game/shell/boot/startup_status.hpp"

#include "engine/core/log.hpp"

namespace game {
namespace {
std::string gFailure;
bool gFailed = false;
bool gFirstGame = false;
}  // namespace

void StartupStatus::fail(const std::string& what) {
  eng::Log::error("start-up failed: {}", what);
  // The first failure's text is kept; later ones are logged but do not replace it.
  if (!gFailed) gFailure = what;
  gFailed = true;
}
bool StartupStatus::failed() { return gFailed; }
const std::string& StartupStatus::failure() { return gFailure; }
void StartupStatus::reachedFirstGame() { gFirstGame = true; }
bool StartupStatus::firstGameReached() { return gFirstGame; }
void StartupStatus::reset() {
  gFailure.clear();
  gFailed = false;
  gFirstGame = false;
}

}  // namespace game
