/*
 * Fetches the store's review information early and spends it on one launch. The static StartRate
 * finds the live controller and passes on to DoRate. Errors are only logged.
 */
#include "game/economy/rate/rate_controller.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace game {

using eng::native::ReviewErrorCode;

void RateController::awake() {
  instance_ = this;
  flow_ = eng::native::platformReviewFlowPtr();
  // The answer may come after this component is gone; the expired pointer then stops the callback
  // before it touches a member.
  std::weak_ptr<bool> alive = alive_;
  flow_->requestReviewInfo([this, alive](ReviewErrorCode code, std::optional<eng::native::ReviewInfo> info) {
    if (!alive.lock()) return;
    if (code != ReviewErrorCode::NoError) {
      eng::Log::info("{}", std::string("1 Rate Error : ") + eng::native::toString(code));
      return;
    }
    info_ = std::move(info);
  });
}

void RateController::onDestroy() { *alive_ = false; }

void RateController::StartRate() {
  auto* rate = instance();
  if (!rate) {
    eng::Log::error("RateController: none in the scene; the store's review is not started");
    return;
  }
  rate->DoRate();
}

void RateController::DoRate() {
  eng::Log::info("Start Rate");
  if (!flow_) return;
  auto info = std::move(info_);
  // Moving from an optional leaves it engaged, so without the reset HasReviewInfo would still
  // answer true.
  info_.reset();
  flow_->launchReviewFlow(info, [](ReviewErrorCode code) {
    if (code != ReviewErrorCode::NoError)
      eng::Log::info("{}", std::string("Rate Error : ") + eng::native::toString(code));
  });
}

}  // namespace game
