// The activity screens in a real window, with the desktop's simulated advertisements: the task
// screen, the lucky spin and the daily screen opened and paid through a video. Pictures go to
// $TAPMERGE_SCREENS_DIR when set, else to the test's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/render_system.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/game/economy/service_rig.hpp"

namespace {

struct Window {
  economy_test::ServiceRig rig{/*fake=*/false, std::nullopt, /*window=*/true};
  testing_support::GameHarness& h = *rig.harness;
  std::filesystem::path out;

  bool boot() {
    if (!rig.boot()) return false;
    const char* dir = std::getenv("TAPMERGE_SCREENS_DIR");
    out = dir ? std::filesystem::path(dir) : std::filesystem::path(h.dataFolder());
    return h.runUntil([&] { return h.service<game::IFX>().FxReady(); }, 60 * 10);
  }
  void shot(const std::string& name) {
    h.frames(30);
    auto* render = eng::RenderSystem::find(h.engine());
    ASSERT_NE(render, nullptr);
    auto path = out / ("screen-" + name + ".png");
    ASSERT_TRUE(render->device().saveScreenshot(path.string())) << name;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
  }
  bool overlayOpen() { return h.isOpen("UIAdOverlay"); }
  // Lets the simulated video play to its reward and closes it.
  bool watch() {
    if (!h.runUntil([&] { return overlayOpen(); }, 600)) return false;
    h.runUntil([&] { return !overlayOpen(); }, 60 * 8);
    if (overlayOpen()) h.pressUI("Layer30/UIAdOverlay/Card/BtnClose");
    return h.runUntil([&] { return !overlayOpen(); }, 240);
  }
  game::IEntityManager& entities() { return h.service<game::IEntityManager>(); }
};

TEST(ActivityWindow, TasksAreClaimedThroughTheSimulatedVideo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  Window w;
  ASSERT_TRUE(w.boot());
  auto& tasks = w.entities().Get<game::TaskEntityExcute>();
  tasks.Save(1, 12);
  tasks.Save(3, 3);
  tasks.Save(1000, 2);
  w.h.service<game::IUI>().OpenUI("UIRdmTasks", nullptr, {});
  w.h.advance(1.0);  // the cells have come in
  w.shot("tasks");
  ASSERT_TRUE(w.h.pressInPanel("UIRdmTasks", "Panel/Scroll/Viewport/Content/Task3/BtnGain"));
  ASSERT_TRUE(w.watch());
  EXPECT_TRUE(tasks.IsGain(3));
  w.h.runUntil([&] { return !w.h.isOpen("UIRdmCollectAM"); }, 10);
  if (w.h.isOpen("UIRdmCollectAM")) w.shot("tasks-collect");
}

TEST(ActivityWindow, TheWheelTurnsForFreeThenForAVideo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  Window w;
  ASSERT_TRUE(w.boot());
  auto& spin = w.entities().Get<game::SpinEntityExecute>();
  w.h.service<game::IUI>().OpenUI("UILuckySpin", nullptr, {});
  w.shot("spin");
  ASSERT_TRUE(w.h.pressInPanel("UILuckySpin", "Panel/go_BtnSpin"));
  w.h.advance(1.0);
  w.shot("spin-turning");
  w.h.advance(3.0);
  EXPECT_EQ(spin.SpinTimes(), 1);
  for (const char* popup : {"UIRdmCollectPP", "UIRdmCollectAM"})
    if (w.h.isOpen(popup)) w.h.service<game::IUI>().CloseUI(popup, {});
  w.h.frames(5);
  ASSERT_TRUE(w.h.pressInPanel("UILuckySpin", "Panel/go_BtnSpin"));
  ASSERT_TRUE(w.watch());
  w.h.advance(4.0);
  EXPECT_EQ(spin.SpinTimes(), 2) << "the video paid a spin";
  for (const char* popup : {"UIRdmCollectPP", "UIRdmCollectAM"})
    if (w.h.isOpen(popup)) w.h.service<game::IUI>().CloseUI(popup, {});
  spin.Entity.SpinTimes = 5;
  w.h.service<game::IUI>().CloseUI("UILuckySpin", {});
  w.h.frames(5);
  w.h.service<game::IUI>().OpenUI("UILuckySpin", nullptr, {});
  w.shot("spin-milestone");
}

TEST(ActivityWindow, TheDailyScreenSignsADayAndPaysAnOnlineReward) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  Window w;
  ASSERT_TRUE(w.boot());
  w.h.setServerTime(1767261600);  // 2026-01-01T10:00:00Z
  auto& daily = w.entities().Get<game::DailyEntityExcute>();
  daily.Entity.SignCount = 2;
  daily.Entity.LastSignTimeStamp = 1767261600 - 86400;
  daily.Entity.TodayGainOnlineTimes = 1;
  daily.Entity.TodayOnlineSec = 250;
  w.h.service<game::IUI>().OpenUI("UIRdmDaily", nullptr, {});
  w.shot("daily");
  ASSERT_TRUE(w.h.pressInPanel("UIRdmDaily", "Panel/go_ContainerItems/Day3"));
  w.h.frames(5);
  EXPECT_FALSE(w.h.isOpen("UIRdmDaily"));
  EXPECT_EQ(daily.Entity.SignCount, 3);
  for (const char* popup : {"UIRdmCollectPP", "UIRdmCollectAM"})
    if (w.h.isOpen(popup)) w.h.service<game::IUI>().CloseUI(popup, {});
  daily.Entity.OnlineCanGainTimes = 1;
  w.h.frames(5);
  w.h.service<game::IUI>().OpenUI("UIRdmDaily", nullptr, {});
  w.h.advance(1.5);
  w.shot("daily-claim");
  ASSERT_TRUE(w.h.pressInPanel("UIRdmDaily", "Panel/go_BtnClaim"));
  w.h.frames(5);
  EXPECT_EQ(daily.TodayGainOnlineTimes(), 2);
  if (w.h.isOpen("UIRdmCollectAM") && w.h.panelActive("UIRdmCollectAM", "Panel/StateAd/BtnCollect")) {
    ASSERT_TRUE(w.h.pressInPanel("UIRdmCollectAM", "Panel/StateAd/BtnCollect"));
    ASSERT_TRUE(w.watch());
  }
}

}  // namespace
