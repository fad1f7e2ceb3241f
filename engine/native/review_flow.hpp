#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng::native {

// The store's in-app review: ask the store for a review ticket, then launch the review flow with
// it. Both answer once, on the main thread, with an error code (NoError on success).
enum class ReviewErrorCode {
  NoError = 0,
  ApiNotAvailable = -1,
  PlayStoreNotFound = -2,
  InvalidRequest = -3,
  InternalError = -100,
};
const char* toString(ReviewErrorCode code);

// What the store hands back for one launch.
struct ReviewInfo {
  std::string ticket;
};

class ReviewFlow {
 public:
  virtual ~ReviewFlow() = default;
  virtual void requestReviewInfo(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) = 0;
  // Without information the store is asked to start the flow on its own.
  virtual void launchReviewFlow(const std::optional<ReviewInfo>& info, std::function<void(ReviewErrorCode)> done) = 0;
};

// The desktop has no store: the flow logs what the phone would show and completes at once. It
// keeps count, and can be told to fail, so that tests see what the game asked for.
class SimulatedReviewFlow final : public ReviewFlow {
 public:
  void requestReviewInfo(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) override;
  void launchReviewFlow(const std::optional<ReviewInfo>& info, std::function<void(ReviewErrorCode)> done) override;

  int requests() const { return requests_; }
  int launches() const { return launches_; }
  int launchesWithInfo() const { return launchesWithInfo_; }
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;

 private:
  int requests_ = 0;
  int launches_ = 0;
  int launchesWithInfo_ = 0;
};

// The review flow of this platform; tests may replace it (a null pointer puts a new simulated one back).
ReviewFlow& platformReviewFlow();
std::shared_ptr<ReviewFlow> platformReviewFlowPtr();
void setPlatformReviewFlow(std::shared_ptr<ReviewFlow> flow);

}  // namespace eng::native
