/*
 * Forwards the rating request to the platform's store service, logs around it and returns the
 * answer unchanged.
 */
#include "game/shell/ex/native_call.hpp"

#include "engine/core/log.hpp"
#include "engine/native/store_review.hpp"

namespace game {

bool NativeCall::CallRating() {
  eng::Log::info("CallRating");
  const bool taken = eng::native::platformStoreReview().requestRating();
  eng::Log::info("CallRating:{}", taken ? "true" : "false");
  return taken;
}

}  // namespace game
