/*
 * Checks the bytes the writer produces, by golden fixture for whole record files and by literal
 * text for small cases. Records are built in code and passed to writeRecordFile, which adds the
 * byte-order mark, or to writeJson, which gives the JSON alone. The shared-object tests rely on
 * pointer identity: assigning one shared_ptr to two members makes the second a reference.
 */
#include "engine/serial/record_writer.hpp"

#include <gtest/gtest.h>

#include "engine/serial/record_file.hpp"
#include "tests/engine/serial/sample_records.hpp"
#include "tests/support/fixture_files.hpp"

using namespace serial_test;
using eng::serial::writeJson;
using eng::serial::writeRecordFile;
using test_support::expectGolden;

namespace {

// Every call makes a new object, so two members share one only where a test copies the pointer.
std::shared_ptr<Draw> draw(std::int64_t ticks, std::vector<std::int32_t> balls, std::int32_t color) {
  auto d = std::make_shared<Draw>();
  d->Ticks = ticks;
  d->NormalBalls = std::move(balls);
  d->ColorBall = color;
  return d;
}

}  // namespace

// Also serves the reader tests, which read these fixtures back.
SampleRecord makeSample() {
  SampleRecord r;
  r.UUID = "9b2f3c1e-7d4a-4f6b-8e2d-1a5c3b7d9e0f";
  r.Level = 3;
  r.Destroyed = 1234567890123;
  r.Small = 200;
  r.FirstGame = false;
  r.Reward = 2.5f;
  r.Ratio = 0.25;
  r.Name = "Zo\xC3\xAB \"Z\"\n";
  Group g;
  g.NormalBalls = {1, 2, 3, 4, 5};
  g.ColorBall = 7;
  g.Multi = 2;
  // The second group keeps its constructor values, so the -1 entries are written too.
  r.Groups = {g, Group{}};
  r.Rows = {{1, 2}, {}, {3}};
  r.Draws = {draw(10, {0, 1, 2, 3, 4}, 5)};
  // Same pointer as Draws[0], which makes the writer emit an id there and a reference here.
  r.Current = r.Draws[0];
  auto order = std::make_shared<Order>();
  order->ItemName = "g1";
  order->Deadline = 86400;
  order->Amount = 5.0f;
  r.Orders.insert_or_assign("PayPal_g1", order);
  r.Orders.insert_or_assign("Amazon_g2", nullptr);
  r.Progress.insert_or_assign(101, 0.0f);
  r.Progress.insert_or_assign(102, 3.5f);
  r.Gained = {101};
  r.Flags = {true, false};
  return r;
}

TEST(RecordWriter, AFileIsTheByteOrderMarkThenOneLineOfCompactJson) {
  const std::string file = writeRecordFile(makeSample());
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file.substr(0, 4), "\xEF\xBB\xBF{");
  EXPECT_EQ(file.back(), '}');
  // The sample's Name ends in a newline, so this also shows that it is escaped inside the text.
  EXPECT_EQ(file.find('\n'), std::string::npos);
  expectGolden("serial/sample_record.json", file);
}

TEST(RecordWriter, FloatsFollowTheFloatTextRuleAndIntegersArePlainDigits) {
  FloatRecord r;
  r.UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
  expectGolden("serial/floats.json", writeRecordFile(r));
}

TEST(RecordWriter, TextKeyedDictionariesAreObjectsAndOthersKeyValueArrays) {
  DictionaryRecord r;
  r.UUID = "6fa459ea-ee8a-3ca4-894e-db77e160355e";
  r.History.insert_or_assign("p1", 5);
  r.History.insert_or_assign("a0", 12);
  r.Progress.insert_or_assign(3, 0.5f);
  r.Progress.insert_or_assign(1, 2.0f);
  // std::map iterates by key, so Names goes out as 1, 2, while Progress keeps its insertion order
  // 3, 1.
  r.Names = {{2, "b"}, {1, "a"}};
  expectGolden("serial/dictionaries.json", writeRecordFile(r));
}

TEST(RecordWriter, AnObjectReachedTwiceIsWrittenOnceWithAnIdThenAsAReference) {
  SharedRecord r;
  r.UUID = "16fd2706-8baf-433b-82eb-8c7fada847da";
  r.Draws = {draw(100, {1, 2, 3, 4, 5}, 7), draw(200, {6, 7, 8, 9, 10}, 8)};
  r.Current = r.Draws[1];
  r.Spare = draw(300, {}, 0);  // reached once: no id
  expectGolden("serial/shared_objects.json", writeRecordFile(r));
}

TEST(RecordWriter, SharedObjectsAreNumberedInWritingOrder) {
  SharedRecord r;
  r.Draws = {draw(1, {}, 0), draw(2, {}, 0)};
  // Draws is written first, so its objects take ids 1 and 2; Current then refers to 2 and Spare to
  // 1.
  r.Current = r.Draws[1];
  r.Spare = r.Draws[0];
  EXPECT_EQ(writeJson(r),
            "{\"Draws\":[{\"Ticks\":1,\"NormalBalls\":[],\"ColorBall\":0,\"$id\":\"1\"},"
            "{\"Ticks\":2,\"NormalBalls\":[],\"ColorBall\":0,\"$id\":\"2\"}],"
            "\"Current\":{\"$ref\":\"2\"},\"Spare\":{\"$ref\":\"1\"},\"UUID\":\"\"}");
}

TEST(RecordWriter, MissingReferencesAreNull) {
  SharedRecord r;
  EXPECT_EQ(writeJson(r), "{\"Draws\":[],\"Current\":null,\"Spare\":null,\"UUID\":\"\"}");
}

namespace {
struct Node {
  std::int32_t Value = 0;
  std::shared_ptr<Node> Next;
  static constexpr auto serialFields() { return fields(field("Value", &Node::Value), field("Next", &Node::Next)); }
};
}  // namespace

TEST(RecordWriter, RefusesAnObjectThatContainsItself) {
  Node head;
  head.Next = std::make_shared<Node>();
  head.Next->Next = std::make_shared<Node>();
  // The second node points back at the first. head itself is a plain object outside the loop, so
  // the writer meets the repeat further down the chain.
  head.Next->Next->Next = head.Next;
  EXPECT_THROW(writeJson(head), eng::serial::WriteError);
  head.Next->Next->Next = nullptr;  // break the cycle so the nodes are freed
  EXPECT_EQ(writeJson(head), "{\"Value\":0,\"Next\":{\"Value\":0,\"Next\":{\"Value\":0,\"Next\":null}}}");
}

TEST(Fields, ForEachFieldVisitsMembersInWritingOrder) {
  FloatRecord r;
  std::vector<std::string> names;
  eng::serial::forEachField(r, [&](std::string_view name, auto&) { names.emplace_back(name); });
  // UUID comes last because the derived list ends with the base's.
  EXPECT_EQ(names, (std::vector<std::string>{"One", "Tenth", "Big", "Tiny", "Negative", "Third", "Count", "Large", "UUID"}));
}
