#pragma once
#include <memory>

namespace eng::native {

// The store's own rating request: asks the platform to let the player rate the application in
// its store. The answer says only whether the platform took the request, never whether the
// player rated.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual bool requestRating() = 0;
};

// The desktop has no store: this one counts the requests and takes none of them.
class RecordingStoreReview final : public StoreReview {
 public:
  bool requestRating() override {
    ++requests;
    return accepts;
  }

  int requests = 0;
  // What the requests answer; tests may play a store that takes them.
  bool accepts = false;
};

// The store of this platform; tests may replace it (a null pointer puts a new recording one back).
StoreReview& platformStoreReview();
void setPlatformStoreReview(std::shared_ptr<StoreReview> review);

}  // namespace eng::native
