/*
 * Checks which calls the vibration service makes on the platform vibrator, using a recorder that
 * stores them in order. The service is started with a chosen OS text, whose API level decides
 * between effect calls and plain ones. Tests then compare the whole recorded list, so an extra
 * call fails as surely as a missing one. The vibrator and device info are process-wide hooks and
 * have to be cleared after each test.
 */
#include "game/services/vibration/vibration_manager.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/native/device_info.hpp"
#include "engine/native/vibrator.hpp"

using Call = eng::native::RecordingVibrator::Call;
using Kind = eng::native::RecordingVibrator::Kind;

namespace {

struct VibrationTest : ::testing::Test {
  // The platform hook and the fixture share the recorder, so the test can read its calls while the
  // service uses it.
  std::shared_ptr<eng::native::RecordingVibrator> vibrator = std::make_shared<eng::native::RecordingVibrator>();
  std::shared_ptr<eng::native::DesktopDeviceInfo> device = std::make_shared<eng::native::DesktopDeviceInfo>();
  game::VibrationManager service;

  // Puts the OS text, the recorder and the device in place before Start, so whatever Start reads
  // is the test's own. A failed ASSERT in here leaves this helper alone; the calling test still
  // runs on.
  void start(const std::string& os) {
    device->os = os;
    eng::native::setPlatformVibrator(vibrator);
    eng::native::setPlatformDeviceInfo(device);
    ASSERT_TRUE(service.Start().isSucceeded());
  }
  // Clears the hooks so that no later test records into this one's objects. Members are destroyed
  // after this body, so the service goes when both hooks are already empty.
  ~VibrationTest() override {
    eng::native::setPlatformVibrator(nullptr);
    eng::native::setPlatformDeviceInfo(nullptr);
  }
};

TEST(Vibration, ApiLevelIsTheTwoDigitsAfterApi) {
  struct Case {
    const char* os;
    int level;
  };
  // Exactly two digits must follow "API-". One digit, a letter or no marker at all gives 0.
  const Case cases[] = {{"Android OS 14 / API-34 (UP1A.231005.007/10754064)", 34},
                        {"Android OS 7.1.2 / API-25 (N2G47H/4174)", 25},
                        {"Linux", 0},
                        {"API-", 0},
                        {"API-2", 0},
                        {"API-x9", 0}};
  for (const auto& c : cases) EXPECT_EQ(game::Vibration::apiLevelOf(c.os), c.level) << c.os;
}

TEST_F(VibrationTest, EffectsFromApi26AndPlainCallsBefore) {
  start("Android OS 8.0.0 / API-26 (OPR6)");
  service.Vibrate(std::int64_t{30});
  service.VibrateNope();
  // In Android's terms amplitude -1 is the device default and repeat -1 means play once. The
  // pattern alternates pauses and pulses: wait 0 ms, buzz 50, pause 50, buzz 50.
  EXPECT_EQ(vibrator->calls, (std::vector<Call>{{.kind = Kind::OneShot, .milliseconds = 30, .amplitude = -1},
                                                {.kind = Kind::Waveform, .pattern = {0, 50, 50, 50}, .repeat = -1}}));
  vibrator->calls.clear();

  device->os = "Android OS 7.1.2 / API-25 (N2G47H)";
  // A second manager starts under the changed OS text and writes to the same recorder, which is
  // why the list was cleared. Level 25 is the last one that gets the plain calls.
  game::VibrationManager older;
  ASSERT_TRUE(older.Start().isSucceeded());
  older.Vibrate(std::int64_t{30});
  older.Vibrate({100, 200}, 0);
  EXPECT_EQ(vibrator->calls, (std::vector<Call>{{.kind = Kind::Plain, .milliseconds = 30},
                                                {.kind = Kind::PlainPattern, .pattern = {100, 200}, .repeat = 0}}));
}

TEST_F(VibrationTest, MuteSilencesThePulsesButNotTheQuestionsOrTheCancel) {
  start("Android OS 14 / API-34");
  service.SetMute(true);
  service.Vibrate();
  service.VibratePop();
  service.VibratePeek();
  service.VibrateNope();
  service.Vibrate(std::int64_t{30});
  service.Vibrate({1, 2}, -1);
  EXPECT_TRUE(service.HasVibrator());
  service.Cancel();
  // Six muted pulses leave no trace; the cancel still goes through, so a vibration already running
  // can be stopped while muted.
  EXPECT_EQ(vibrator->calls, std::vector<Call>{{.kind = Kind::Cancel}});

  vibrator->calls.clear();
  service.SetMute(false);
  service.Vibrate();
  service.VibratePop();
  service.VibratePeek();
  service.Vibrate(std::int64_t{30});
  // The call without arguments becomes the default vibration, and the pop and the peek are single
  // pulses of 50 and 100 ms.
  EXPECT_EQ(vibrator->calls, (std::vector<Call>{{.kind = Kind::Default},
                                                {.kind = Kind::OneShot, .milliseconds = 50, .amplitude = -1},
                                                {.kind = Kind::OneShot, .milliseconds = 100, .amplitude = -1},
                                                {.kind = Kind::OneShot, .milliseconds = 30, .amplitude = -1}}));
  service.Quit();
  EXPECT_EQ(vibrator->calls.back().kind, Kind::Cancel) << "the quit cancels a running vibration";
}

TEST(VibrationManager, BeforeItsStartNothingReachesTheVibrator) {
  // Built with false, the recorder reports that there is no vibrator, which HasVibrator passes on
  // after the start.
  auto vibrator = std::make_shared<eng::native::RecordingVibrator>(false);
  eng::native::setPlatformVibrator(vibrator);
  game::VibrationManager service;
  service.Vibrate(std::int64_t{30});
  // Quitting a manager that never started sends no cancel, unlike the quit after a start.
  service.Quit();
  EXPECT_TRUE(vibrator->calls.empty());
  ASSERT_TRUE(service.Start().isSucceeded());
  EXPECT_FALSE(service.HasVibrator());
  // This test does not use the fixture, so it clears the hook itself.
  eng::native::setPlatformVibrator(nullptr);
}

}  // namespace
