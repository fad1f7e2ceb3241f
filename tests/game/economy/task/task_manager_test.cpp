// The task service over the saved task record and a configuration that the test writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/app/saved_records.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/economy/task/item_task.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/shell/config/config_read.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/shell/record_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using game::ETaskType;

// The task rows of a configuration, nothing else.
class RowsConfig final : public game::IConfigRead {
 public:
  explicit RowsConfig(std::vector<game::Tasks> rows) : rows_(std::move(rows)) {}
  // Returns a pointer into rows_, valid while this object lives, since the rows never change after
  // construction. The first row with the id wins; an unknown id gives null, which the missing-row
  // tests rely on.
  const game::Tasks* FindTaskData(int id) const override {
    for (const auto& r : rows_)
      if (r.id == id) return &r;
    return nullptr;
  }
  int TasksCount() const override { return static_cast<int>(rows_.size()); }
  const game::TbLotto& LottoTable() const override { return lotto_; }
  eng::Task<void> Preload(std::any) override { co_return; }

 protected:
  // Any other configuration is reported as absent.
  void* findConfig(const std::string&, AssetParser) override { return nullptr; }

 private:
  std::vector<game::Tasks> rows_;
  game::TbLotto lotto_;
};

game::Tasks row(int id, int type, int child, int number) {
  game::Tasks t;
  t.id = id;
  t.TaskInfo = "task {0}";
  t.Type = type;
  t.ChildType = child;
  t.Number = number;
  return t;
}

// The arguments are id, type, child type and target number. Row 3 thus needs 3 merges of child
// type 4, and row 4 a single one of 2048. The advertisement task, 1000, stands last here, so
// finding it first in a list shows that the service moved it.
std::vector<game::Tasks> shippedRows() {
  return {row(1, 1, 0, 30), row(2, 2, 0, 2), row(3, 3, 4, 3), row(4, 4, 2048, 1), row(1000, 100, 0, 5)};
}

game::EntityRecords allRecords() {
  game::EntityRecords records;
  game::registerSavedRecords(records);
  return records;
}

std::vector<int> idsOf(const std::vector<game::Tasks>& rows) {
  std::vector<int> ids;
  for (const auto& r : rows) ids.push_back(r.id);
  return ids;
}

// The world comes before the entity manager, which is built from its persist member; members are
// constructed in the order they are declared.
struct TaskService : ::testing::Test {
  record_test::RecordWorld world;
  game::EntityManager entities{world.persist, allRecords()};
  game::TaskEntityExcute& record() { return entities.Get<game::TaskEntityExcute>(); }

  // The payloads hold events of many types. any_cast on a pointer gives null for another type
  // instead of throwing, so those are passed over.
  std::vector<game::EventToUIRedPoint> redPoints() const {
    std::vector<game::EventToUIRedPoint> out;
    for (const auto& p : world.payloads)
      if (auto* r = std::any_cast<game::EventToUIRedPoint>(&p)) out.push_back(*r);
    return out;
  }
};

TEST_F(TaskService, AFirstRunMakesTheDaysListWithTheAdvertisementTaskFirst) {
  RowsConfig config(shippedRows());
  game::TaskManager tasks(entities, config);
  // Nothing waits for the task, and the list is read on the next line, so with this configuration
  // Preload has to finish within the call.
  tasks.Preload({}).forget("preload");
  EXPECT_EQ(idsOf(tasks.Tasks()), (std::vector<int>{1000, 1, 2, 3, 4}));
  EXPECT_EQ(record().Entity.TasksProg.size(), 5u);
  EXPECT_TRUE(record().Entity.HasGain.empty());
  EXPECT_FALSE(tasks.GetUngainTasksCount());
}

TEST_F(TaskService, ProgressGoesToTheTasksOfItsTypeAndChildTypeOnly) {
  RowsConfig config(shippedRows());
  game::TaskManager tasks(entities, config);
  tasks.Preload({}).forget("preload");
  // Matches only row 3, by type and child type; the next call differs in the child type alone and
  // must add nothing.
  tasks.AddTaskProg(ETaskType::EMergeNumberTimes, 4, 1);
  tasks.AddTaskProg(ETaskType::EMergeNumberTimes, 5, 1);  // another child type
  tasks.AddTaskProg(ETaskType::EMergeTimes, 0, 2);
  EXPECT_FLOAT_EQ(record().GetProg(3), 1);
  EXPECT_FLOAT_EQ(record().GetProg(1), 2);
  EXPECT_FLOAT_EQ(record().GetProg(2), 0);
  for (int i = 0; i < 3; ++i) tasks.AddTaskProg(ETaskType::EMerge2048, 2048, 1);
  EXPECT_FLOAT_EQ(record().GetProg(4), 3) << "the record keeps counting past the target";
  // Row 4 is past its target of 1 and not yet claimed, which is what makes a task count here and
  // light the red point.
  EXPECT_TRUE(tasks.GetUngainTasksCount());
  auto points = redPoints();
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back().RedPointKey, "taskreward");
  EXPECT_TRUE(points.back().IsTip);
}

TEST_F(TaskService, AClaimedTaskRaisesNoRedPointAndTheClaimIsNotCounted) {
  RowsConfig config(shippedRows());
  game::TaskManager tasks(entities, config);
  tasks.Preload({}).forget("preload");
  tasks.AddTaskProg(ETaskType::EMerge2048, 2048, 1);
  ASSERT_TRUE(tasks.GetUngainTasksCount());
  record().GainTaskReward(4);
  EXPECT_FALSE(tasks.GetUngainTasksCount());
  // Drops the red point raised by the first progress, so the check below sees only what progress
  // after the claim raises.
  world.payloads.clear();
  tasks.AddTaskProg(ETaskType::EMerge2048, 2048, 1);
  EXPECT_TRUE(redPoints().empty());
}

TEST_F(TaskService, AMissingRowIsSkippedLoggedAndNeverSavedAsAnId) {
  auto rows = shippedRows();
  // The second row is the one with id 2; the others keep their order.
  rows.erase(rows.begin() + 1);  // no row for id 2
  RowsConfig config(rows);
  test_support::LogCapture log;
  game::TaskManager tasks(entities, config);
  tasks.Preload({}).forget("preload");
  EXPECT_EQ(idsOf(tasks.Tasks()), (std::vector<int>{1000, 1, 3, 4}));
  EXPECT_TRUE(log.contains("id:2"));
  EXPECT_EQ(record().Entity.TasksProg.count(2), 0u);
  // Progress for a type without a row must not bring the id back into the record. GetProg gives 0
  // for an id that has no entry.
  tasks.AddTaskProg(ETaskType::ELevel, 0, 1);  // the type of the missing row
  EXPECT_FLOAT_EQ(record().GetProg(2), 0);
}

TEST_F(TaskService, ARestoredIdWithoutARowIsSkippedAndTheRestKeepTheirProgress) {
  // Ids and progress are both in the record before the service is made, as after a restart. Id 77
  // has no row. Ids 2 and 4 have rows but were not saved, and they are not added: 1, 3, 77, 1000
  // becomes 1000, 1, 3.
  record().Entity.TasksProg = {{1, 7}, {3, 2}, {77, 4}, {1000, 1}};
  record().TasksIds = {1, 3, 77, 1000};
  RowsConfig config(shippedRows());
  test_support::LogCapture log;
  game::TaskManager tasks(entities, config);
  tasks.Preload({}).forget("preload");
  EXPECT_EQ(idsOf(tasks.Tasks()), (std::vector<int>{1000, 1, 3}));
  EXPECT_TRUE(log.contains("id:77"));
  EXPECT_EQ(tasks.RecreatedTimes(), 0) << "restored, not rebuilt";
  EXPECT_FLOAT_EQ(record().GetProg(1), 7);
}

TEST_F(TaskService, ReCreateTasksStartsANewDay) {
  RowsConfig config(shippedRows());
  game::TaskManager tasks(entities, config);
  tasks.Preload({}).forget("preload");
  // Five steps meet the target of task 1000, which is then claimed, so the rebuild has both a
  // progress and a claim to clear.
  tasks.AddTaskProg(ETaskType::EAdCount, 0, 5);
  record().GainTaskReward(1000);
  tasks.ReCreateTasks();
  EXPECT_EQ(idsOf(tasks.Tasks()), (std::vector<int>{1000, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(record().GetProg(1000), 0);
  EXPECT_FALSE(record().IsGain(1000));
}

TEST(ItemTaskText, PlaceholdersAndProgress) {
  struct Case {
    const char* text;
    int number;
    int child;
    const char* shown;
  };
  // {0} takes the number and {1} the child type, where a child type of 0 means none. Whatever
  // cannot be filled stays in the text as written.
  const Case cases[] = {
      {"Merge more than {1} balls at once {0} times", 3, 4, "Merge more than 4 balls at once 3 times"},
      {"Watch {0} videos", 5, 0, "Watch 5 videos"},
      {"Level up {0} times", 2, 0, "Level up 2 times"},
      {"Merge {1} balls", 3, 0, "Merge {1} balls"},        // no child type: {1} has nothing to stand for
      {"Make {2} of them", 3, 4, "Make {2} of them"},      // an unknown placeholder
      {"Merge {0} times {", 3, 0, "Merge {0} times {"},    // a stray brace
      {"Merge }{0} times", 3, 0, "Merge }{0} times"},
      {"No placeholders", 3, 4, "No placeholders"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::ItemTask::Describe(c.text, c.number, c.child), c.shown) << c.text;
  // The shown progress stops at the target, so 5 of 3 reads "3/3". A fraction is kept, while whole
  // numbers show no decimals.
  EXPECT_EQ(game::ItemTask::ProgText(5, 3), "3/3");
  EXPECT_EQ(game::ItemTask::ProgText(0, 30), "0/30");
  EXPECT_EQ(game::ItemTask::ProgText(1.5f, 30), "1.5/30");
}

}  // namespace
