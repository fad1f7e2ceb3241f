// The activity screens in a real window, with the desktop's simulated advertisements: the task
// screen, the lucky spin and the daily screen opened and paid through a video. Pictures go to
// $TAPMERGE_SCREENS_DIR when set, else to the test's data folder. Waits step a tenth of a second
// a frame: the window draws every frame, and nothing here needs a finer step. Each frame waits
// for the loopback server's replies, so that they land in the same frame however busy the
// machine is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/render_system.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/screenshots.hpp"

namespace {

constexpr double kStep = 0.1;

struct Window {
  economy_test::ServiceRig rig{/*fake=*/false, std::nullopt, /*window=*/true};
  testing_support::GameHarness& h = *rig.harness;
  testing_support::Screenshots pictures{h.dataFolder(), "screen-"};

  bool until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kStep) {
      if (done()) return true;
      rig.frame(kStep);  // and the web requests it started, whatever the machine's load
    }
    return done();
  }
  void run(double seconds) {
    until([] { return false; }, seconds);
  }
  bool boot() {
    if (!rig.boot()) return false;
    return until([&] { return h.service<game::IFX>().FxReady(); }, 10);
  }
  void shot(const std::string& name) {
    run(0.5);  // the screens' tweens settle
    auto* render = eng::RenderSystem::find(h.engine());
    ASSERT_NE(render, nullptr);
    pictures.save(*render, name);
  }
  void open(const char* screen) {
    h.service<game::IUI>().OpenUI(screen, nullptr, {});
    run(1.0);
  }
  void close(const char* screen) {
    if (h.isOpen(screen)) h.service<game::IUI>().CloseUI(screen, {});
    run(0.3);
  }
  void closePopups() {
    close("UIRdmCollectPP");
    close("UIRdmCollectAM");
  }
  bool overlayOpen() { return h.isOpen("UIAdOverlay"); }
  // Lets the simulated video play to its reward and closes it.
  bool watch() {
    if (!until([&] { return overlayOpen(); }, 5)) return false;
    until([&] { return !overlayOpen(); }, 8);
    if (overlayOpen()) h.pressUI("Layer30/UIAdOverlay/Card/BtnClose");
    return until([&] { return !overlayOpen(); }, 3);
  }
  game::IEntityManager& entities() { return h.service<game::IEntityManager>(); }
};

TEST(ActivityWindow, TasksSpinAndDailyArePaidThroughTheSimulatedVideo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  Window w;
  ASSERT_TRUE(w.boot());
  w.h.setServerTime(1767261600);  // 2026-01-01T10:00:00Z

  // Tasks: a done task claimed for its video.
  auto& tasks = w.entities().Get<game::TaskEntityExcute>();
  tasks.Save(1, 12);
  tasks.Save(3, 3);
  tasks.Save(1000, 2);
  w.open("UIRdmTasks");
  w.shot("tasks");
  ASSERT_TRUE(w.h.pressInPanel("UIRdmTasks", "Panel/Scroll/Viewport/Content/Task3/BtnGain"));
  ASSERT_TRUE(w.watch());
  EXPECT_TRUE(tasks.IsGain(3));
  w.closePopups();
  w.close("UIRdmTasks");

  // The wheel: the free spin, then one for a video.
  auto& spin = w.entities().Get<game::SpinEntityExecute>();
  w.open("UILuckySpin");
  w.shot("spin");
  ASSERT_TRUE(w.h.pressInPanel("UILuckySpin", "Panel/go_BtnSpin"));
  w.run(1.0);
  w.shot("spin-turning");
  w.run(3.0);
  EXPECT_EQ(spin.SpinTimes(), 1);
  w.closePopups();
  ASSERT_TRUE(w.h.pressInPanel("UILuckySpin", "Panel/go_BtnSpin"));
  ASSERT_TRUE(w.watch());
  w.run(4.0);
  EXPECT_EQ(spin.SpinTimes(), 2) << "the video paid a spin";
  w.closePopups();
  w.close("UILuckySpin");

  // Daily: day 3 signed, then an online reward claimed.
  auto& daily = w.entities().Get<game::DailyEntityExcute>();
  daily.Entity.SignCount = 2;
  daily.Entity.LastSignTimeStamp = 1767261600 - 86400;
  daily.Entity.TodayGainOnlineTimes = 1;
  daily.Entity.TodayOnlineSec = 250;
  w.open("UIRdmDaily");
  w.shot("daily");
  ASSERT_TRUE(w.h.pressInPanel("UIRdmDaily", "Panel/go_ContainerItems/Day3"));
  w.run(0.3);
  EXPECT_FALSE(w.h.isOpen("UIRdmDaily"));
  EXPECT_EQ(daily.Entity.SignCount, 3);
  w.closePopups();
  daily.Entity.OnlineCanGainTimes = 1;
  w.open("UIRdmDaily");
  w.shot("daily-claim");
  ASSERT_TRUE(w.h.pressInPanel("UIRdmDaily", "Panel/go_BtnClaim"));
  w.run(0.3);
  EXPECT_EQ(daily.TodayGainOnlineTimes(), 2);
  if (w.h.isOpen("UIRdmCollectAM") && w.h.panelActive("UIRdmCollectAM", "Panel/StateAd/BtnCollect")) {
    ASSERT_TRUE(w.h.pressInPanel("UIRdmCollectAM", "Panel/StateAd/BtnCollect"));
    ASSERT_TRUE(w.watch());
  }
}

}  // namespace
