// The rating prompt and the store review, in the booted program with a counting review flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/native/review_flow.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/rate/rate_controller.hpp"
#include "game/economy/rate/ui_rate.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/entity/game_entity.hpp"
#include "engine/serial/record_file.hpp"
#include "engine/io/files.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// Opens the rating prompt in the booted program, presses its stars and submits, while a simulated
// review flow counts the requests and launches that reach the store. The flow has to be installed
// before boot, because the store is asked for its information during start-up. Four or more stars
// lead to a review launch, and in the last test to a cash offer on the next focus gain. That test
// boots a new program for each case, so no rating carries over.
constexpr const char* kRate = "UIRate";

// Installs a counting review flow for the test's lifetime.
struct ScopedReviewFlow {
  ScopedReviewFlow() : flow(std::make_shared<eng::native::SimulatedReviewFlow>()) {
    eng::native::setPlatformReviewFlow(flow);
  }
  // The flow is set for the whole process, so it is taken out again before another test boots.
  ~ScopedReviewFlow() { eng::native::setPlatformReviewFlow(nullptr); }
  std::shared_ptr<eng::native::SimulatedReviewFlow> flow;
};

struct RatePrompt : ::testing::Test {
  // Declared before the harness and so destroyed after it: the flow stays installed until the
  // program has shut down.
  ScopedReviewFlow review;
  testing_support::GameHarness h;
  void SetUp() override {
    ASSERT_TRUE(h.bootToPlay());
    h.service<game::IUI>().OpenUIAsync<game::UIRate>().forget("test");
    // The prompt opens asynchronously and its result is not awaited, so two frames pass before it
    // is expected.
    h.frame();
    h.frame();
    ASSERT_TRUE(h.isOpen(kRate));
  }
  game::GameEntityExcute& progress() { return h.service<game::IEntityManager>().GameEntityExcute(); }
  bool star(int n) { return h.pressInPanel(kRate, "Panel/Stars/Star" + std::to_string(n)); }
  bool lit(int n) { return h.panelActive(kRate, "Panel/Stars/Star" + std::to_string(n) + "/ImgIcon"); }
  // Returns whether the button could be pressed, not whether the prompt closed; the frame lets the
  // closing happen.
  bool submit() {
    bool ok = h.pressInPanel(kRate, "Panel/BtnSubmit");
    h.frame();
    return ok;
  }
};

TEST_F(RatePrompt, TheStoreAskedForItsInformationOnceAtStartUp) {
  // Still one with the prompt open, so opening it sends no request of its own.
  EXPECT_EQ(review.flow->requests(), 1);
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kRate), 1u) << "the board is paused under it";
}

TEST_F(RatePrompt, SubmittingWithoutAStarLeavesItOpen) {
  ASSERT_TRUE(submit());
  EXPECT_TRUE(h.isOpen(kRate));
  EXPECT_EQ(review.flow->launches(), 0);
}

TEST_F(RatePrompt, FiveThenTwoStarsClosesWithoutAReviewAndTheRatingIsSaved) {
  ASSERT_TRUE(star(5));
  ASSERT_TRUE(star(2));
  // The icons and the rating part ways here: all five stay lit from the first press while the
  // rating follows the last one and is 2.
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(lit(n)) << "higher stars stay lit: " << n;
  EXPECT_EQ(progress().RateCount(), 2);
  ASSERT_TRUE(submit());
  EXPECT_FALSE(h.isOpen(kRate));
  EXPECT_EQ(review.flow->launches(), 0);
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kRate), 0u);
  // The file is read from disk below, so pending saves must be finished first.
  h.waitForSaves();
  game::GameEntity file;
  ASSERT_TRUE(eng::serial::readRecordFile(
                  eng::io::readWholeFile(std::filesystem::path(h.dataFolder()) / "GameEntity").bytes, file)
                  .ok());
  EXPECT_EQ(file.RateCount, 2) << "saved when submitted";
  EXPECT_TRUE(file.IsUsedRate);
}

TEST_F(RatePrompt, FourStarsLaunchTheReviewOnceWithTheStoresInformation) {
  ASSERT_TRUE(star(4));
  EXPECT_TRUE(lit(4));
  EXPECT_FALSE(lit(5));
  ASSERT_TRUE(submit());
  EXPECT_FALSE(h.isOpen(kRate));
  EXPECT_EQ(review.flow->launches(), 1);
  EXPECT_EQ(review.flow->launchesWithInfo(), 1);
  EXPECT_TRUE(h.logContains("Start Rate"));
  // A second launch in the same run goes without the information.
  game::RateController::StartRate();
  EXPECT_EQ(review.flow->launches(), 2);
  EXPECT_EQ(review.flow->launchesWithInfo(), 1);
}

TEST(RateController, StoreErrorsAreLoggedAndAMissingControllerIsHarmless) {
  ScopedReviewFlow review;
  // Both errors are set before boot, as the request that reports the first one is made during
  // start-up.
  review.flow->requestError = eng::native::ReviewErrorCode::PlayStoreNotFound;
  review.flow->launchError = eng::native::ReviewErrorCode::InternalError;
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToPlay());
  EXPECT_TRUE(h.logContains("1 Rate Error : PlayStoreNotFound"));
  game::RateController::StartRate();
  EXPECT_TRUE(h.logContains("Rate Error : InternalError"));
  // With its object gone, the static call has to find no controller and log that instead of using
  // one.
  h.engine().destroy(h.engine().find("RateController"));
  h.frame();
  game::RateController::StartRate();
  EXPECT_TRUE(h.logContains("RateController: none in the scene"));
}

// The rating's cash offer comes with the next focus gain, once, and only after a submitted
// rating of four or five stars.
TEST(RateReward, PaidOnceAfterASubmitAboveThree) {
  struct Case {
    int stars;
    bool submit;
    std::size_t offers;
  };
  // The last two rows each miss one condition: three stars submitted is too low, and five stars
  // without a submit is not a rating.
  const Case cases[] = {{4, true, 1}, {5, true, 1}, {3, true, 0}, {5, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + (c.submit ? " submitted" : " not submitted"));
    ScopedReviewFlow review;
    economy_test::ServiceRig rig;
    ASSERT_TRUE(rig.boot());
    rig.frame();
    rig.attribute();
    auto& h = *rig.harness;
    h.service<game::IUI>().OpenUIAsync<game::UIRate>().forget("test");
    rig.frame();
    rig.frame();
    ASSERT_TRUE(h.pressInPanel(kRate, "Panel/Stars/Star" + std::to_string(c.stars)));
    if (c.submit) {
      ASSERT_TRUE(h.pressInPanel(kRate, "Panel/BtnSubmit"));
    }
    rig.frame();
    // Leaves out offers raised before the focus changes, so only those that a focus gain brings
    // are counted.
    h.clearEvents();
    // The first focus gain may pay; the second must add nothing, so an offer made twice would give
    // 2 in the total.
    for (int i = 0; i < 2; ++i) {
      h.sendFocus(false);
      h.sendFocus(true);
      rig.frame();
    }
    std::size_t offers = 0;
    // Adds 1 for each panel with the rating's event name and 0 for any other offer.
    for (auto& p : rig.raised<game::FXPanel>()) offers += p.EventName == "RatePP";
    EXPECT_EQ(offers, c.offers);
  }
}

}  // namespace
