/*
 * Plays the store's review on a machine without one: it counts and logs requests and launches,
 * then calls back before returning, with the error code set for that step. A launch needs no
 * earlier request, and one without information completes the same way.
 */
#include "engine/native/review_flow.hpp"

#include "engine/core/log.hpp"

namespace eng::native {

const char* toString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ApiNotAvailable: return "ApiNotAvailable";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  // Reached by a value outside the enumeration, such as one cast from an integer.
  return "Unknown";
}

void SimulatedReviewFlow::requestReviewInfo(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) {
  // Counted before the answer, so the first ticket is "simulated-1"; a failed request uses up a
  // number too, and a success after it gets "simulated-2".
  ++requests_;
  Log::info("review flow (simulated): review information requested");
  if (!done) return;
  if (requestError != ReviewErrorCode::NoError)
    done(requestError, std::nullopt);
  else
    done(ReviewErrorCode::NoError, ReviewInfo{"simulated-" + std::to_string(requests_)});
}

void SimulatedReviewFlow::launchReviewFlow(const std::optional<ReviewInfo>& info,
                                           std::function<void(ReviewErrorCode)> done) {
  ++launches_;
  if (info) ++launchesWithInfo_;
  Log::info("review flow (simulated): the store's rating sheet would show now{}", info ? "" : " (no information)");
  // The callback runs inside this call, so the caller's state must be ready before it launches.
  if (done) done(launchError);
}

namespace {
std::shared_ptr<ReviewFlow>& slot() {
  static std::shared_ptr<ReviewFlow> f = std::make_shared<SimulatedReviewFlow>();
  return f;
}
}  // namespace

ReviewFlow& platformReviewFlow() { return *slot(); }
std::shared_ptr<ReviewFlow> platformReviewFlowPtr() { return slot(); }
void setPlatformReviewFlow(std::shared_ptr<ReviewFlow> flow) {
  slot() = flow ? std::move(flow) : std::make_shared<SimulatedReviewFlow>();
}

}  // namespace eng::native
