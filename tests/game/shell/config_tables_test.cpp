/*
 * Tests the parsers beneath the configuration service on bytes and JSON text held in memory,
 * without files or an engine. The binary half goes from single compact integers to whole prize
 * tables built on them, including truncated and contradictory data. The JSON half covers weight
 * tables, with their totals and random draws, and task rows. Bad input has to end in a
 * ConfigError, and several cases also check that the message says what was wrong.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/shell/config/byte_buf.hpp"
#include "game/shell/config/config_error.hpp"
#include "game/shell/config/config_node_weight.hpp"
#include "game/shell/config/tasks.hpp"
#include "game/shell/config/tb_lotto.hpp"

using game::ByteBuf;
using game::ConfigError;
using game::LottoConfig;
using game::TbLotto;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct CompactCase {
  const char* name;
  Bytes bytes;
  std::uint32_t value;
};

// The leading bits of the first byte give the length: 0 for one byte, 10 for two, 110 for three,
// 1110 for four, 1111 for five. The remaining bits are the high part of the value, followed by the
// other bytes in big-endian order, so 0x81 0x2C is 1 * 256 + 44 = 300. In the five-byte form the
// value comes from the last four bytes alone.
TEST(CompactInteger, TheFirstByteTellsTheLength) {
  const CompactCase cases[] = {
      {"one byte", {0x05}, 5},
      {"largest one byte", {0x7F}, 127},
      {"two bytes", {0x81, 0x2C}, 300},
      {"two bytes, high bits of the first byte masked", {0xBF, 0xFF}, 0x3FFF},
      {"three bytes", {0xC1, 0x86, 0xA0}, 100000},
      {"four bytes", {0xEF, 0x01, 0x02, 0x03}, 0x0F010203},
      {"five bytes", {0xF0, 0x00, 0x01, 0x00, 0x00}, 65536},
      {"five bytes ignore the first byte's low bits", {0xF7, 0x00, 0x00, 0x00, 0x2A}, 42},
      {"five bytes, all ones", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBuf buf(c.bytes);
    EXPECT_EQ(buf.ReadCompactUint(), c.value);
    // The reader must consume exactly its own bytes, or the next field would start in the wrong
    // place.
    EXPECT_EQ(buf.Position(), c.bytes.size());
  }
}

TEST(CompactInteger, ValuesFrom2To31ReadAsNegativeIntegers) {
  // The same 32 bits are read as signed: 0x80000000 is the smallest integer and 0xFFFFFFFF is -1.
  ByteBuf buf(Bytes{0xF0, 0x80, 0x00, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(buf.ReadInt(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(buf.ReadInt(), -1);
}

TEST(CompactInteger, ABufferThatEndsInsideAnIntegerFailsWithoutMoving) {
  // Apart from the empty buffer, each case is one byte short of the length its first byte
  // announces. The position must stay at 0, so the length has to be checked before anything is
  // consumed.
  const Bytes cases[] = {{}, {0x81}, {0xC0, 0x01}, {0xE0, 0x01, 0x02}, {0xF0, 0x01, 0x02, 0x03}};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    ByteBuf buf(bytes);
    EXPECT_THROW(buf.ReadCompactUint(), ConfigError);
    EXPECT_EQ(buf.Position(), 0u);
  }
}

TEST(PrizeTable, ReadsTheRowCountThenTheRows) {
  {
    ByteBuf buf(Bytes{0x00});
    TbLotto table(buf);
    EXPECT_TRUE(table.DataList().empty());
    EXPECT_TRUE(table.DataMap().empty());
  }
  // The first byte is the count of 2. Then come Id 1 with 5, 1 and the two-byte 300, and Id 7 with
  // 0, 1 and 2. The two 0xEE bytes belong to no row.
  ByteBuf buf(Bytes{0x02, 0x01, 0x05, 0x01, 0x81, 0x2C, 0x07, 0x00, 0x01, 0x02, 0xEE, 0xEE});
  TbLotto table(buf);
  ASSERT_EQ(table.DataList().size(), 2u);
  EXPECT_EQ(table.DataList()[0], (LottoConfig{1, 5, 1, 300}));
  EXPECT_EQ(table.DataList()[1], (LottoConfig{7, 0, 1, 2}));
  // The addresses are compared: a lookup gives the row inside the list, not a copy.
  EXPECT_EQ(&table.Get(7), &table.DataList()[1]);
  EXPECT_EQ(table[1].Reward, 300);
  // For an unknown Id this lookup returns null, while Get throws std::out_of_range.
  EXPECT_EQ(table.GetOrDefault(3), nullptr);
  EXPECT_THROW(table.Get(3), std::out_of_range);
  EXPECT_EQ(buf.Remaining(), 2u) << "bytes after the last row are left alone";
}

TEST(PrizeTable, ATableThatMovesKeepsItsRowsFindable) {
  ByteBuf buf(Bytes{0x01, 0x01, 0x05, 0x01, 0x81, 0x2C});
  TbLotto first(buf);
  // The map holds pointers to rows in the list. A move has to leave them pointing at the rows the
  // new table owns, which works while the rows stay at their addresses, as they do when a vector's
  // storage is handed over.
  TbLotto moved = std::move(first);
  EXPECT_EQ(moved.Get(1).Reward, 300);
  EXPECT_EQ(moved.DataMap().at(1), &moved.DataList()[0]);
}

TEST(PrizeTable, DamagedFilesFail) {
  // In the fourth case the count has all its bits set while four bytes follow. It must be refused
  // as damaged data, not taken as a size to allocate. In the last case both rows have Id 1.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty file", {}},
      {"ends inside a row", {0x01, 0x01, 0x05, 0x01}},
      {"ends inside an integer", {0x01, 0x01, 0x05, 0x01, 0x81}},
      {"more rows than bytes", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0x01, 0x01}},
      {"the same Id twice", {0x02, 0x01, 0x05, 0x01, 0x10, 0x01, 0x04, 0x01, 0x08}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ByteBuf buf(bytes);
    // The braces matter: TbLotto(buf) as a statement would declare a new variable named buf
    // instead of building a table from this one.
    EXPECT_THROW(TbLotto{buf}, ConfigError);
  }
}

TEST(PrizeTable, NegativeFieldsAreRefusedWithTheRow) {
  // Each case puts a negative value into a different field: -1 as the reward, -2 as the normal
  // count and the smallest integer as the colour count.
  const std::pair<const char*, Bytes> cases[] = {
      {"negative prize", {0x01, 0x01, 0x05, 0x01, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"negative normal count", {0x01, 0x02, 0xF0, 0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x05}},
      {"negative lucky count", {0x01, 0x03, 0x05, 0xF0, 0x80, 0x00, 0x00, 0x00, 0x05}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ByteBuf buf(bytes);
    // Caught by hand because the message is checked as well; reaching ADD_FAILURE means the row
    // was taken.
    try {
      TbLotto table(buf);
      ADD_FAILURE() << "accepted";
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find("negative field"), std::string::npos) << e.what();
    }
  }
}

TEST(PrizeTable, RowTextAndTypeId) {
  EXPECT_EQ((LottoConfig{1, 5, 1, 300}).ToString(), "{ Id:1,NormalBall:5,ColorBall:1,Reward:300,}");
  // A row by itself can hold and print negative values; the refusal happens when a table is read.
  EXPECT_EQ((LottoConfig{-2, 0, 0, -7}).ToString(), "{ Id:-2,NormalBall:0,ColorBall:0,Reward:-7,}");
  EXPECT_EQ(LottoConfig::ID, -918560818);
}

TEST(PrizeTable, TablesAskTheLoaderForTheirFile) {
  std::vector<std::string> asked;
  game::Tables tables([&](const std::string& file) {
    asked.push_back(file);
    return ByteBuf(Bytes{0x01, 0x01, 0x05, 0x01, 0x81, 0x2C});
  });
  // The file is requested while the tables are being constructed, since nothing else has been
  // called by this point. The name carries no folder or extension; those are left to the loader.
  EXPECT_EQ(asked, (std::vector<std::string>{"tblotto"}));
  EXPECT_EQ(tables.GetTbLotto().Get(1).NormalBall, 5);
}

// Parses and then calls Init, so the tests below get totals that are already summed.
game::ConfigNodeWeight weights(const std::string& json) {
  auto table = game::ConfigNodeWeight::Parse(json);
  table.Init();
  return table;
}

TEST(GradeWeights, InitSumsEachEntryAndLookupFallsBackToTheFirst) {
  const auto table = weights(
      R"({"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":1,"Weight":10},{"Grade":2,"Weight":5}]},)"
      R"({"CondiGrade":9,"ListWeightInfo":[{"Grade":1,"Weight":10},{"Grade":5,"Weight":2}]},)"
      R"({"CondiGrade":9,"ListWeightInfo":[]}]})");
  ASSERT_EQ(table.ListWeightInfo.size(), 3u);
  EXPECT_EQ(table.ListWeightInfo[0].TotalWeight, 15);
  EXPECT_EQ(table.ListWeightInfo[1].TotalWeight, 12);
  EXPECT_EQ(table.ListWeightInfo[2].TotalWeight, 0);
  // Two entries share grade 9; comparing addresses shows that the first one wins and the empty one
  // is never reached.
  EXPECT_EQ(table.GetNodeWeightInfo(9), &table.ListWeightInfo[1]) << "the first of that grade";
  EXPECT_EQ(table.GetNodeWeightInfo(4), &table.ListWeightInfo[0]) << "unknown grade: the first entry";
  // With no entries there is no first one to fall back on, so the answer is null.
  EXPECT_EQ(game::ConfigNodeWeight{}.GetNodeWeightInfo(1), nullptr);
}

TEST(GradeWeights, DrawsReachOnlyWeightedGrades) {
  const auto table = weights(
      R"({"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":1,"Weight":0},{"Grade":2,"Weight":3},)"
      R"({"Grade":3,"Weight":0},{"Grade":4,"Weight":1}]}]})");
  const auto& info = table.ListWeightInfo[0];
  // A fixed seed makes the draws the same on each run, so the comparisons below cannot fail by
  // chance from one run to the next.
  eng::Random random(11);
  std::map<int, int> seen;
  // The weights 0, 3, 0 and 1 add up to 4, so about 300 of the 400 draws should give grade 2 and
  // about 100 grade 4.
  for (int i = 0; i < 400; ++i) ++seen[info.Ran(random)->Grade];
  EXPECT_EQ(seen.count(1), 0u);
  EXPECT_EQ(seen.count(3), 0u);
  EXPECT_GT(seen[2], seen[4]) << "three times the weight";
  EXPECT_GT(seen[4], 0);
  // Excluding grade 2 leaves only grade 4.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(info.Ran(random, 2)->Grade, 4);
  for (const auto* w : info.Rans(random, 20)) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Grade == 2 || w->Grade == 4);
  }
}

TEST(GradeWeights, WhenNoEntryIsReachedRanGivesTheFirstAndRansLeavesTheSlotEmpty) {
  const auto table = weights(R"({"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":3,"Weight":0},{"Grade":4,"Weight":0}]},)"
                             R"({"CondiGrade":2,"ListWeightInfo":[{"Grade":5,"Weight":4}]}]})");
  eng::Random random(3);
  const auto& zero = table.ListWeightInfo[0];
  // With a total of zero no entry can be reached. A single draw still returns the first entry,
  // while a draw of several keeps the requested size and fills it with nulls, so callers of Rans
  // have to check each slot.
  EXPECT_EQ(zero.Ran(random), &zero.ListWeightInfo[0]);
  EXPECT_EQ(zero.Rans(random, 3), (std::vector<const game::NodeWeight*>{nullptr, nullptr, nullptr}));
  const auto& single = table.ListWeightInfo[1];
  EXPECT_EQ(single.Ran(random, 5), &single.ListWeightInfo[0]) << "everything excluded: the first entry";
  // Without any entries even the single draw has nothing to return and gives null.
  EXPECT_EQ(game::NodeWeightInfo{}.Ran(random), nullptr);
}

TEST(GradeWeights, BadTablesFailWithTheirReason) {
  // The last two cases are valid JSON with unusable numbers: 2147483647 + 1 no longer fits a
  // signed 32-bit total. Parse itself must refuse them, before Init is called.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{\"ListWeightInfo\":["},
      {"wrong type", R"({"ListWeightInfo":[{"CondiGrade":"one"}]})"},
      {"negative weight", R"({"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":1,"Weight":-1}]}]})"},
      {"sum beyond 32 bits",
       R"({"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":1,"Weight":2147483647},{"Grade":2,"Weight":1}]}]})"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(game::ConfigNodeWeight::Parse(text), ConfigError);
  }
}

TEST(TaskRows, AJsonArrayOfRowsInFileOrder) {
  // The text starts with the three bytes of a UTF-8 byte order mark, which has to be skipped. The
  // second row leaves out two members and adds an unknown one, which is ignored.
  const auto rows = game::ParseTaskRows(
      "\xEF\xBB\xBF"
      R"([{"id":3,"TaskInfo":"Merge {1} balls {0} times","Type":3,"ChildType":4,"Number":3},)"
      R"({"id":1000,"Type":100,"Number":5,"Extra":true}])");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (game::Tasks{{}, 3, "Merge {1} balls {0} times", 3, 4, 3}));
  EXPECT_EQ(rows[1], (game::Tasks{{}, 1000, "", 100, 0, 5})) << "missing members keep their defaults";
  EXPECT_TRUE(game::ParseTaskRows("[]").empty());
}

TEST(TaskRows, ATextThatIsNotAnArrayOfRowsFails) {
  // An empty array is a valid file without rows, but an empty file is an error. Text after the
  // closing bracket fails as well, even though the array before it is complete.
  const std::pair<const char*, std::string> cases[] = {
      {"an object", R"({"id":1})"},
      {"not JSON", R"([{"id":1)"},
      {"rows that are not objects", "[1,2]"},
      {"a member of the wrong type", R"([{"id":"one"}])"},
      {"trailing text after the array", R"([], "rows": [])"},
      {"an empty file", ""},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(game::ParseTaskRows(text), ConfigError);
  }
  std::string message;
  try {
    // The first row is good and the second has a text as its id, so the zero-based path in the
    // message must be $[1]. If nothing were thrown, the message would stay empty and the search
    // below would fail.
    game::ParseTaskRows(R"([{"id":1},{"id":"two"}])");
  } catch (const ConfigError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("at $[1].id:"), std::string::npos) << "the failure names the row: " << message;
}

}  // namespace
