/*
 * Keeps one shared StoreReview for the whole process, created on first use; replacing it drops
 * this slot's ownership of the previous one.
 */
#include "engine/native/store_review.hpp"

namespace eng::native {
namespace {
std::shared_ptr<StoreReview>& slot() {
  static std::shared_ptr<StoreReview> r = std::make_shared<RecordingStoreReview>();
  return r;
}
}  // namespace

StoreReview& platformStoreReview() { return *slot(); }
void setPlatformStoreReview(std::shared_ptr<StoreReview> review) {
  slot() = review ? std::move(review) : std::make_shared<RecordingStoreReview>();
}

}  // namespace eng::native
