#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/native/review_flow.hpp"

namespace game {

// Wraps the store's in-app review flow. The game scene carries one; it asks the store for the
// review information when it is made, and a launch uses (and then drops) that information.
class RateController final : public eng::Component {
 public:
  // The live controller, or none.
  static RateController* instance() { return instance_.get(); }
  // Launches the review flow on the live controller; without one it logs and does nothing.
  static void StartRate();
  void DoRate();
  bool HasReviewInfo() const { return info_.has_value(); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  static inline eng::Handle<RateController> instance_;
  std::shared_ptr<eng::native::ReviewFlow> flow_;
  std::optional<eng::native::ReviewInfo> info_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
