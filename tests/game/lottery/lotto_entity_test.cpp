/*
 * Checks how the lottery record is written, read back, repaired or refused. Each test loads a
 * LottoEntityExecute from a temporary folder, changes it through its setters or prepares the file
 * by hand, then looks at the file text or at a second instance loaded from it. A damaged record is
 * replaced by a new one, while a merely inconsistent replay flag is corrected in place. Load must
 * come before any other call, since it ties the instance to its folder.
 */
#include "game/lottery/records/lotto_entity.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/serial/record_file.hpp"
#include "tests/game/shell/record_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using game::LottoEntity;
using game::LottoEntityExecute;
using game::LottoRecord;

// The first number must differ from the other four, as a repeated number makes the record invalid
// on load. The values 0 to 10 used below do.
std::shared_ptr<LottoRecord> result(std::int64_t ticks, std::int32_t first = 0) {
  auto r = std::make_shared<LottoRecord>();
  r->LottoTicks = ticks;
  r->NormalBalls = {first, 11, 22, 33, 44};
  r->ColorBall = 5;
  return r;
}

TEST(LottoRecordFile, RoundTripKeepsTenResultsTheCurrentReferenceAndTheRosterOrder) {
  record_test::RecordWorld world;
  {
    // The inner scope ends before the file is read, so everything checked afterwards comes from
    // disk.
    LottoEntityExecute exec;
    exec.Load(world.persist);
    // Ticks run from 1000 to 1010 and the first number follows i. Once 1000 has dropped out, index
    // 4 holds ticks 1005 with first number 5.
    for (int i = 0; i < 11; ++i) exec.AddRecord(result(1000 + i, i), i == 10);
    EXPECT_EQ(exec.LottoRecords().size(), 10u);
    EXPECT_EQ(exec.LottoRecords().front()->LottoTicks, 1001) << "the eleventh removed the oldest";
    exec.SetCurrentRecord(exec.LottoRecords()[4]);
    exec.UserHistory().insert_or_assign("1301103", 200000);
    exec.UserHistory().insert_or_assign("1500000", 50000);
    exec.UserHistory().insert_or_assign("1200000", 1000);
    game::UserLotto g;
    g.NormalBalls = {1, 2, 3, 4, 5};
    g.ColorBall = 6;
    g.Multi = 3;
    exec.UserLottos().push_back(g);
    exec.SetRewardNum(30);
  }
  const std::string file = world.fileOf("LottoEntity");
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(file.find("\"CurrentReward\":30.0"), std::string::npos) << file;
  // The current result is one of the list's own objects, so it is written as a reference to the
  // entry carrying the matching "$id". A second full copy would come back as a separate object.
  EXPECT_NE(file.find("\"CurrentRecord\":{\"$ref\":\"1\"}"), std::string::npos) << "a reference into the list: " << file;
  EXPECT_NE(file.find("\"LottoTicks\":1005,\"NormalBalls\":[5,11,22,33,44],\"ColorBall\":5,\"$id\":\"1\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"UserHistory\":{\"1301103\":200000,\"1500000\":50000,\"1200000\":1000}"), std::string::npos);
  // Checks the member order. A missing "LastLottoTicks" fails as well, because find then returns
  // npos, the largest value.
  EXPECT_LT(file.find("\"LastLottoTicks\""), file.find("\"UUID\""));

  LottoEntityExecute back;
  back.Load(world.persist);
  ASSERT_EQ(back.LottoRecords().size(), 10u);
  ASSERT_TRUE(back.CurrentRecord());
  // Compares addresses, so an equal copy would not pass.
  EXPECT_EQ(back.CurrentRecord().get(), back.LottoRecords()[4].get()) << "read back as the same object";
  EXPECT_EQ(back.CurrentRecord()->LottoTicks, 1005);
  std::vector<std::string> order;
  for (const auto& [id, amount] : back.UserHistory()) order.push_back(id);
  // The order of insertion survives. Sorted keys would put "1200000" first.
  EXPECT_EQ(order, (std::vector<std::string>{"1301103", "1500000", "1200000"}));
  EXPECT_EQ(back.UserLottos().at(0).Multi, 3);
  EXPECT_FLOAT_EQ(back.CurrentReward(), 30.0f);
}

TEST(LottoRecordFile, ACurrentResultNoLongerStoredIsWrittenWhole) {
  record_test::RecordWorld world;
  LottoEntityExecute exec;
  exec.Load(world.persist);
  // This result was never added to the list, so there is no entry to refer to and its members have
  // to be stored in place.
  exec.SetCurrentRecord(result(7));
  exec.SetGiven(true);
  LottoEntityExecute back;
  back.Load(world.persist);
  ASSERT_TRUE(back.CurrentRecord());
  EXPECT_EQ(back.CurrentRecord()->LottoTicks, 7);
  // The replay flag survives loading here because a current result goes with it.
  EXPECT_TRUE(back.Given());
}

// "old" is a marker: finding it after a load means the record was kept, any other UUID means a new
// one was made. The comma is left out for empty members to keep the JSON valid.
std::string recordText(const std::string& members) {
  return "\xEF\xBB\xBF{" + members + (members.empty() ? "" : ",") + "\"UUID\":\"old\"}";
}

// Every case breaks one rule: normal numbers 0 to 59 without repeats and exactly five of them,
// lucky number 0 to 29, a selected index below the number of groups, at most six groups and ten
// results, and references that resolve. One breach discards the whole record, not just the bad
// entry.
TEST(LottoRecordFile, AnInvalidRecordIsMovedAsideAndStartsOver) {
  const std::string ok = R"({"LottoTicks":1,"NormalBalls":[1,2,3,4,5],"ColorBall":6})";
  struct Case {
    const char* what;
    std::string members;
  };
  const Case cases[] = {
      {"normal number out of range", R"("LottoRecords":[{"LottoTicks":1,"NormalBalls":[1,2,3,4,60],"ColorBall":6}])"},
      {"normal number drawn twice", R"("LottoRecords":[{"LottoTicks":1,"NormalBalls":[1,2,3,4,4],"ColorBall":6}])"},
      {"lucky number out of range", R"("LottoRecords":[{"LottoTicks":1,"NormalBalls":[1,2,3,4,5],"ColorBall":30}])"},
      {"negative lucky number", R"("CurrentRecord":{"LottoTicks":1,"NormalBalls":[1,2,3,4,5],"ColorBall":-1})"},
      {"group number out of range", R"("UserLottos":[{"Index":0,"NormalBalls":[1,2,3,4,77],"ColorBall":1,"Multi":1}])"},
      {"selected group out of range", R"("UserLottos":[{"Index":0,"NormalBalls":[1,2,3,4,5],"ColorBall":1,"Multi":1}],"MainIndex":1)"},
      {"seven groups", std::string(R"("UserLottos":[)") + [] {
         std::string s;
         for (int i = 0; i < 7; ++i) s += std::string(i ? "," : "") + R"({"NormalBalls":[1,2,3,4,5]})";
         return s;
       }() + "]"},
      {"eleven results", std::string(R"("LottoRecords":[)") + [&] {
         // One more than the ten results the list keeps.
         std::string s;
         for (int i = 0; i < 11; ++i) s += (i ? "," : "") + ok;
         return s;
       }() + "]"},
      {"a dangling reference", R"("CurrentRecord":{"$ref":"9"})"},
      {"four numbers", R"("LottoRecords":[{"LottoTicks":1,"NormalBalls":[1,2,3,4],"ColorBall":6}])"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so the file moved aside gets the suffix 1 every time.
    record_test::RecordWorld world;
    world.writeFile("LottoEntity", recordText(c.members));
    test_support::LogCapture log;
    LottoEntityExecute exec;
    exec.Load(world.persist);
    EXPECT_NE(exec.Entity.UUID, "old") << c.what << ": a new record";
    EXPECT_TRUE(exec.LottoRecords().empty()) << c.what;
    EXPECT_TRUE(exec.UserLottos().empty()) << c.what;
    const auto files = world.filesInFolder();
    EXPECT_NE(std::find(files.begin(), files.end(), "LottoEntity.damaged-1"), files.end()) << c.what;
    EXPECT_FALSE(log.lines.empty()) << c.what << ": a log line says why";
    // The replacement is on disk under the usual name although no setter was called, so the next
    // start finds a valid record.
    EXPECT_NE(world.fileOf("LottoEntity").find(exec.Entity.UUID), std::string::npos) << c.what << ": saved at once";
  }
}

TEST(LottoRecordFile, AReplayPendingWithoutAResultShowsTheCountdown) {
  record_test::RecordWorld world;
  world.writeFile("LottoEntity", recordText(R"("Given":true,"TutorialID":1)"));
  LottoEntityExecute exec;
  exec.Load(world.persist);
  EXPECT_EQ(exec.Entity.UUID, "old") << "the record itself is kept";
  // Given without a current result would announce a replay with nothing to show. Load clears only
  // that flag, keeps the rest and writes the correction back.
  EXPECT_FALSE(exec.Given());
  EXPECT_EQ(exec.TutorialID(), 1);
  EXPECT_NE(world.fileOf("LottoEntity").find("\"Given\":false"), std::string::npos);
}

TEST(LottoRecordOps, GroupOperationsRefusePositionsWithoutAGroup) {
  record_test::RecordWorld world;
  LottoEntityExecute exec;
  exec.Load(world.persist);
  EXPECT_FALSE(exec.SetLottoNums({1, 2, 3, 4, 5}, 6, 1, 0)) << "an empty list holds no position 0";
  EXPECT_FALSE(exec.SetLottoMulti(0, 2));
  exec.UserLottos().push_back({});
  // Raised first, so that the false below proves that changing a group's numbers cancels a waiting
  // replay.
  exec.SetGiven(true);
  EXPECT_TRUE(exec.SetLottoNums({1, 2, 3, 4, 5}, 6, 2, 0));
  EXPECT_FALSE(exec.Given());
  EXPECT_EQ(exec.UserLottos()[0].Multi, 2);
  // PickIndex belongs to the groups, so clearing them has to bring it back to 0.
  exec.SetPickIndex();
  exec.SetMainIndex(0);
  exec.UserLottoClear();
  EXPECT_TRUE(exec.UserLottos().empty());
  EXPECT_EQ(exec.PickIndex(), 0);
}

}  // namespace
