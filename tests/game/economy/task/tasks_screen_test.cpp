// The task screen in the booted program: the day's list, progress from merges on the board, the
// claim through the fake advertisement SDK, and the progress kept across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/economy/task/ui_rdm_tasks.hpp"
#include "engine/ui/image.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/board/board_fixture.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using testing_support::GameHarness;

constexpr const char* kScreen = "UIRdmTasks";
constexpr std::int64_t kMidnight = 1767225600;  // 2026-01-01T00:00:00Z; the harness's device runs on UTC

// Cells are named after the task's id and not their place, so a path stays right when the order
// changes: cell(3, "TxtDec") ends in "Task3/TxtDec".
std::string cell(int id, const std::string& part) { return "Panel/Scroll/Viewport/Content/Task" + std::to_string(id) + "/" + part; }

game::TaskEntityExcute& record(GameHarness& h) { return h.service<game::IEntityManager>().Get<game::TaskEntityExcute>(); }

// Opens the screen and lets its five cells come in.
void openTasks(GameHarness& h) {
  h.service<game::IUI>().OpenUI<game::UIRdmTasks>();
  h.advance(1.0);
}

// Reads the children in their order under the content, which is the order the list tests compare.
// A missing page or content gives an empty list, so the comparison fails instead of crashing.
std::vector<std::string> cellNames(GameHarness& h) {
  std::vector<std::string> out;
  auto* page = h.service<game::IUI>().GetUI(kScreen);
  if (!page) return out;
  auto* content = page->gameObject()->transform().find(game::UIRdmTasks::kContent);
  if (!content) return out;
  for (std::size_t i = 0; i < content->childCount(); ++i) out.push_back(content->child(i)->gameObject().name());
  return out;
}

TEST(TasksScreen, AfterADayChangeTheListStartsFromNothingWithTheAdvertisementTaskFirst) {
  GameHarness h;
  ASSERT_TRUE(h.bootToPlay());
  h.frame();
  // RecreatedTimes is read from the concrete class. A cast to a reference throws if the service is
  // of another type, so no null check is needed.
  game::TaskManager& tasks = dynamic_cast<game::TaskManager&>(h.service<game::ITaskM>());
  // Leaves progress and a claim on task 1, so that a list starting from nothing proves both were
  // cleared.
  tasks.AddTaskProg(game::ETaskType::EMergeTimes, 0, 4);
  record(h).GainTaskReward(1);
  // Taken before the clock moves, because only the difference counts: booting may already have
  // built a list.
  const int rebuilt = tasks.RecreatedTimes();
  h.setServerTime(kMidnight + 9 * 3600);
  ASSERT_EQ(tasks.RecreatedTimes(), rebuilt + 1) << "the coordinator's day change";
  openTasks(h);
  ASSERT_TRUE(h.isOpen(kScreen));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 1u);
  EXPECT_EQ(cellNames(h), (std::vector<std::string>{"Task1000", "Task1", "Task2", "Task3", "Task4"}));
  const std::pair<int, const char*> shown[] = {{1000, "0/5"}, {1, "0/30"}, {2, "0/2"}, {3, "0/3"}, {4, "0/1"}};
  for (auto [id, prog] : shown) {
    SCOPED_TRACE(id);
    EXPECT_EQ(h.panelText(kScreen, cell(id, "ProgBar/TxtProg")), prog);
    EXPECT_TRUE(h.panelActive(kScreen, cell(id, "BtnGain/Todo")));
    EXPECT_FALSE(h.panelActive(kScreen, cell(id, "BtnGain/Ready")));
    EXPECT_FALSE(h.panelActive(kScreen, cell(id, "ImgGain")));
  }
  EXPECT_EQ(h.panelText(kScreen, cell(3, "TxtDec")), "Merge more than 4 balls at once 3 times");
  ASSERT_TRUE(h.pressInPanel(kScreen, "Panel/BtnReturn"));
  h.frames(3);
  EXPECT_FALSE(h.isOpen(kScreen));
  // The screen must take its name out of the pause set when it closes, or the game would stay
  // paused on its behalf.
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 0u);
}

struct TaskMerges : board_testing::BoardTest {
  float prog(int id) { return record(h).GetProg(id); }
};

TEST_F(TaskMerges, AFiveBallMergeCountsForBothMergeTasksAFourBallMergeForOne) {
  // Five balls are more than task 3's child type of 4, so a single tap moves both task 1 and task
  // 3.
  row(3, 5);
  settle();
  tap(*boardBalls().front());
  settle(1.0);
  EXPECT_FLOAT_EQ(prog(1), 1);
  EXPECT_FLOAT_EQ(prog(3), 1);
  // Clears what the first merge left behind, so the ball tapped next belongs to the new group of
  // four.
  board().ReturnBoardBalls();
  h.frame();
  row(4, 4);
  settle();
  tap(*boardBalls().front());
  settle(1.0);
  EXPECT_FLOAT_EQ(prog(1), 2);
  EXPECT_FLOAT_EQ(prog(3), 1) << "four balls are not more than four";
  EXPECT_FLOAT_EQ(prog(4), 0);
}

TEST(TasksProgress, IsKeptAcrossARestart) {
  test_support::TempFolder folder;
  GameHarness::Options o;
  // Both runs use this folder, which is how the second finds what the first saved.
  o.dataFolder = folder.path().string();
  {
    // The inner scope destroys the first program before the second one opens the same folder.
    GameHarness h(o);
    ASSERT_TRUE(h.bootToPlay());
    h.service<game::ITaskM>().AddTaskProg(game::ETaskType::EMergeTimes, 0, 7);
    h.service<game::ITaskM>().AddTaskProg(game::ETaskType::EAdCount, 0, 5);
    record(h).GainTaskReward(1000);
    h.frames(2);
  }
  GameHarness h(o);
  ASSERT_TRUE(h.bootToPlay());
  auto& tasks = dynamic_cast<game::TaskManager&>(h.service<game::ITaskM>());
  // The count belongs to this run's service, so zero means that booting took the saved list and
  // did not build a new one.
  EXPECT_EQ(tasks.RecreatedTimes(), 0) << "restored from the saved progress";
  EXPECT_FLOAT_EQ(record(h).GetProg(1), 7);
  openTasks(h);
  EXPECT_EQ(cellNames(h).front(), "Task1000");
  EXPECT_EQ(h.panelText(kScreen, cell(1, "ProgBar/TxtProg")), "7/30");
  EXPECT_TRUE(h.panelActive(kScreen, cell(1000, "ImgGain")));
  // A claimed task loses its button altogether; ImgGain is shown in its place.
  EXPECT_FALSE(h.panelActive(kScreen, cell(1000, "BtnGain")));
}

// Gives null when the page, the node, its image or the sprite is missing, so callers have to rule
// out null before comparing two results.
eng::SpritePtr spriteIn(GameHarness& h, const std::string& path) {
  auto* page = h.service<game::IUI>().GetUI(kScreen);
  auto* t = page ? page->gameObject()->transform().find(path) : nullptr;
  auto* img = t ? t->gameObject().getComponent<eng::ui::Image>() : nullptr;
  return img ? img->sprite() : nullptr;
}

TEST(TasksIcons, ACellsIconFollowsItsTaskNotItsPlace) {
  test_support::TempFolder folder;
  GameHarness::Options o;
  o.dataFolder = folder.path().string();
  {
    GameHarness h(o);
    ASSERT_TRUE(h.bootToPlay());
    // Without task 1 every later task moves up one place: an icon chosen by place would go wrong
    // for tasks 2 and 3.
    record(h).ResetIds({2, 3, 1000});  // a list saved by a build whose first task had no row
    h.frames(2);
  }
  GameHarness h(o);
  ASSERT_TRUE(h.bootToPlay());
  openTasks(h);
  ASSERT_EQ(cellNames(h), (std::vector<std::string>{"Task1000", "Task2", "Task3"}));
  const auto pp = spriteIn(h, "Panel/Icons/IconPP");
  const auto am = spriteIn(h, "Panel/Icons/IconAM");
  // Two missing sprites would compare equal, and so would one sprite used for both, so either case
  // would make the checks below pass for nothing.
  ASSERT_TRUE(pp && am && pp != am);
  EXPECT_EQ(spriteIn(h, cell(1000, "Icon")), pp);
  EXPECT_EQ(spriteIn(h, cell(2, "Icon")), pp) << "task 2 pays PayPal though it stands second";
  EXPECT_EQ(spriteIn(h, cell(3, "Icon")), am);
}

struct TaskClaim : ::testing::Test {
  economy_test::ServiceRig rig;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    rig.fake().setBool("hasReward", true);
  }
  GameHarness& h() { return *rig.harness; }
  void native(const char* method) {
    rig.adCallback(method);
  }
  void pressClaim(int id) {
    // Forgets earlier videos, so the one counted below was asked for by this press.
    rig.fake().clearCalls();
    ASSERT_TRUE(h().pressInPanel(kScreen, cell(id, "BtnGain")));
    rig.frame();
    auto shows = rig.fake().callsOf("showReward");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].text(), "Ad_Task");
  }
  // The cash events the screen named: the decided offers, or their log lines when none is made.
  std::vector<std::string> named() {
    std::vector<std::string> out;
    // Joins the two parts into one string, such as "Amazon/TaskAM2", so a wrong currency and a
    // wrong event both fail the same comparison.
    for (auto& p : rig.raised<game::FXPanel>()) out.push_back(p.Currency + "/" + p.EventName);
    return out;
  }
};

TEST_F(TaskClaim, OnlyARewardForTheTaskPlacementPaysAndOnlyOnce) {
  // The record holds 5, the cell shows "3/3", and the task is ready because 5 is at least 3.
  record(h()).Save(3, 5);  // more than the target of 3
  openTasks(h());
  EXPECT_EQ(h().panelText(kScreen, cell(3, "ProgBar/TxtProg")), "3/3");
  EXPECT_TRUE(h().panelActive(kScreen, cell(3, "BtnGain/Ready")));

  pressClaim(3);
  h().clearEvents();
  // Closing without a reward has to end this claim while leaving the button usable for another
  // try.
  native("onRewardedVideoAdPlayClosed");
  EXPECT_FALSE(record(h()).IsGain(3)) << "a closed video leaves the task claimable";
  EXPECT_TRUE(h().panelActive(kScreen, cell(3, "BtnGain/Ready")));

  // A reward of another placement pays nothing to the task.
  h().service<game::IAD>().ShowRewardAd("Ad_Spin").forget("test");
  rig.frame();
  native("onReward");
  EXPECT_FALSE(record(h()).IsGain(3));

  pressClaim(3);
  // Cleared after the press, so the events checked below come from the reward alone.
  h().clearEvents();
  native("onReward");
  EXPECT_TRUE(record(h()).IsGain(3));
  EXPECT_EQ(named(), (std::vector<std::string>{"Amazon/TaskAM2"}));
  auto points = h().eventsOf<game::EventToUIRedPoint>();
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back().RedPointKey, "taskreward");
  // Task 3 was the only finished task, so once it is claimed nothing is left to collect and the
  // red point goes out.
  EXPECT_FALSE(points.back().IsTip);
  // The record changes with the reward itself; the cell is given a second to show it.
  rig.advance(1.0);
  EXPECT_TRUE(h().panelActive(kScreen, cell(3, "ImgGain")));
  EXPECT_FALSE(h().panelActive(kScreen, cell(3, "BtnGain")));

  h().clearEvents();
  // The callback comes again with no new press. The claim was used up by the first reward, so no
  // event is named and the id is not saved twice.
  native("onReward");
  EXPECT_TRUE(named().empty()) << "a second reward pays nothing more";
  EXPECT_EQ(record(h()).Entity.HasGain, (std::vector<std::int32_t>{3}));
}

TEST_F(TaskClaim, TheAdvertisementTaskPaysPayPal) {
  // Exactly the target of 5, the lowest progress at which the task can be claimed.
  record(h()).Save(1000, 5);
  openTasks(h());
  pressClaim(1000);
  h().clearEvents();
  native("onReward");
  EXPECT_TRUE(record(h()).IsGain(1000));
  EXPECT_EQ(named(), (std::vector<std::string>{"PayPal/TaskPP1"}));
}

}  // namespace
