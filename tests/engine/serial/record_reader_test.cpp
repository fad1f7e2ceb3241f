/*
 * Checks how record text becomes C++ records and what a refusal says. Good bytes go through
 * mustRead, and the record it returns is compared member by member or written out again with
 * writeRecordFile and matched against the fixture byte for byte. Bad text goes through readError,
 * whose message is searched for an expected part. The two entry points differ on the byte-order
 * mark: readRecordFile accepts one leading mark or none, while readJson refuses it.
 */
#include "engine/serial/record_reader.hpp"

#include <gtest/gtest.h>

#include "engine/serial/record_file.hpp"
#include "tests/engine/serial/sample_records.hpp"
#include "tests/support/fixture_files.hpp"

using namespace serial_test;
using eng::serial::readJson;
using eng::serial::readRecordFile;
using eng::serial::writeRecordFile;
using test_support::readFixture;

SampleRecord makeSample();  // record_writer_test.cpp

namespace {

// A failed read is recorded with EXPECT, because ASSERT returns without a value and cannot be used
// in a function that returns T. The calling test therefore goes on with whatever r holds. T
// appears in no parameter, so callers have to name it.
template <class T>
T mustRead(const std::string& bytes) {
  T r;
  const auto result = readRecordFile(bytes, r);
  EXPECT_TRUE(result.ok()) << result.error;
  return r;
}

// Counterpart of mustRead for text that has to fail. It calls readJson directly, so a text passed
// here must not start with a byte-order mark unless the mark is what is being tested.
template <class T>
std::string readError(std::string_view text) {
  T r;
  const auto result = readJson(text, r);
  EXPECT_FALSE(result.ok()) << text;
  return result.error;
}

}  // namespace

TEST(RecordReader, ReadsTheSampleRecordBackUnchanged) {
  const std::string golden = readFixture("serial/sample_record.json");
  const auto r = mustRead<SampleRecord>(golden);
  EXPECT_EQ(r.Level, 3);
  EXPECT_EQ(r.Destroyed, 1234567890123);
  EXPECT_EQ(r.Small, 200);
  EXPECT_FALSE(r.FirstGame);
  EXPECT_FALSE(r.Email.has_value());
  // The bytes C3 AB are one non-ASCII letter in UTF-8. The space after \xAB also ends the hex
  // escape, which would otherwise take in any hex digits that follow.
  EXPECT_EQ(r.Name, "Zo\xC3\xAB \"Z\"\n");
  // ASSERT stops the test on a wrong size, since the next line would otherwise index past the end.
  ASSERT_EQ(r.Groups.size(), 2u);
  EXPECT_EQ(r.Groups[0].NormalBalls, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r.Rows, (std::vector<std::vector<std::int32_t>>{{1, 2}, {}, {3}}));
  ASSERT_EQ(r.Draws.size(), 1u);
  EXPECT_EQ(r.Current.get(), r.Draws[0].get()) << "a reference restores the same object, not a copy";
  ASSERT_EQ(r.Orders.size(), 2u);
  // Amazon_g2 sorts before PayPal_g1, so a container ordered by key would fail here: entries stay
  // in the order of the text.
  EXPECT_EQ(r.Orders.begin()->first, "PayPal_g1");
  EXPECT_EQ(r.Orders.at("PayPal_g1")->ItemName, "g1");
  EXPECT_EQ(r.Orders.at("Amazon_g2"), nullptr);
  EXPECT_EQ(r.Progress.at(102), 3.5f);
  EXPECT_EQ(r.Flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(r.UUID, "9b2f3c1e-7d4a-4f6b-8e2d-1a5c3b7d9e0f");
  // Writing the record out again also covers the members that have no check of their own above.
  EXPECT_EQ(writeRecordFile(r), golden);
}

TEST(RecordReader, ReadsFloatsDictionariesAndSharedObjectsBackUnchanged) {
  for (const char* name : {"serial/floats.json", "serial/dictionaries.json", "serial/shared_objects.json"}) {
    const std::string golden = readFixture(name);
    std::string again;
    // The record type is a template argument, so each fixture name needs its own branch. A name
    // added to the list without one leaves again empty and fails the comparison. The string_view
    // makes == compare characters; two const char* would compare addresses.
    if (std::string_view(name) == "serial/floats.json") again = writeRecordFile(mustRead<FloatRecord>(golden));
    if (std::string_view(name) == "serial/dictionaries.json") again = writeRecordFile(mustRead<DictionaryRecord>(golden));
    if (std::string_view(name) == "serial/shared_objects.json") again = writeRecordFile(mustRead<SharedRecord>(golden));
    EXPECT_EQ(again, golden) << name;
  }
  const auto f = mustRead<FloatRecord>(readFixture("serial/floats.json"));
  EXPECT_EQ(f.Tenth, 0.1f);
  EXPECT_EQ(f.Tiny, 1e-5f);
  // Seven digits cannot tell 16777216 from 16777220; the second is what the file says.
  EXPECT_EQ(f.Big, 16777220.0f);
  const auto d = mustRead<DictionaryRecord>(readFixture("serial/dictionaries.json"));
  std::vector<std::string> historyOrder;
  // p1 comes before a0 in the file, which is not sorted order, so sorting on either read or write
  // would show.
  for (const auto& [k, v] : d.History) historyOrder.push_back(k);
  EXPECT_EQ(historyOrder, (std::vector<std::string>{"p1", "a0"})) << "dictionaries keep the file's order";
  const auto s = mustRead<SharedRecord>(readFixture("serial/shared_objects.json"));
  ASSERT_EQ(s.Draws.size(), 2u);
  EXPECT_EQ(s.Current, s.Draws[1]);
  EXPECT_NE(s.Spare, nullptr);
}

TEST(RecordReader, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored) {
  SampleRecord r;
  // The unknown member holds a reference to an id that is defined nowhere. The read still
  // succeeds, so ignored content is skipped without resolving references in it. The record's own
  // "$id" is accepted too, even after other members.
  ASSERT_TRUE(readJson("{\"Level\":7,\"Surprise\":{\"deep\":[1,2,{\"$ref\":\"9\"}]},\"$id\":\"3\"}", r).ok());
  EXPECT_EQ(r.Level, 7);
  EXPECT_TRUE(r.FirstGame);
  EXPECT_EQ(r.Name, "player");
  EXPECT_EQ(r.Groups.size(), 0u);
}

TEST(RecordReader, AcceptsIntegersAndNonFiniteTextsForFloats) {
  FloatRecord r;
  // JSON has no number for NaN or the infinities, so they arrive as texts. Only such texts pass
  // for a float: "1.5" in quotes is refused in a later test.
  ASSERT_TRUE(readJson("{\"One\":2,\"Tenth\":\"NaN\",\"Big\":\"-Infinity\",\"Third\":\"Infinity\"}", r).ok());
  EXPECT_EQ(r.One, 2.0f);
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(r.Tenth));
  EXPECT_TRUE(std::isinf(r.Big) && r.Big < 0);
  EXPECT_TRUE(std::isinf(r.Third));
}

TEST(RecordReader, AFileWithoutTheByteOrderMarkIsStillRead) {
  const auto r = mustRead<SampleRecord>(readFixture("serial/damaged/no_bom.json"));
  EXPECT_EQ(r.Level, 3);
}

TEST(RecordReader, RefusesDamagedFilesAndLeavesTheTargetUntouched) {
  struct Case {
    const char* fixture;
    const char* expected;  // part of the message
  };
  // wrong_type.json gets through the parser and fails on a member, so its message carries a path.
  // A file with nothing after its mark is reported as empty by readRecordFile, whereas readJson
  // calls an empty text "not a JSON text".
  const Case cases[] = {
      {"serial/damaged/truncated.json", "not a JSON text"},
      {"serial/damaged/wrong_type.json", "at $.Level: expected an integer, found a text"},
      {"serial/damaged/garbage.bin", "not a JSON text"},
      {"serial/damaged/utf16.json", "not a JSON text"},
      {"serial/damaged/only_bom.json", "empty"},
  };
  for (const auto& c : cases) {
    SampleRecord r;
    // The 42 is set before the read so that a failing read which assigned or reset Level would be
    // noticed below.
    r.Level = 42;
    const auto result = readRecordFile(readFixture(c.fixture), r);
    EXPECT_FALSE(result.ok()) << c.fixture;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.fixture << ": " << result.error;
    EXPECT_EQ(r.Level, 42) << c.fixture;
  }
  SharedRecord s;
  const auto result = readRecordFile(readFixture("serial/damaged/bad_ref.json"), s);
  EXPECT_NE(result.error.find("at $.Current: \"$ref\" names no object defined before it"), std::string::npos) << result.error;
}

// Saved texts (an account e-mail, a dictionary's keys, shared-object ids) never reach a message,
// whatever the damage: a message says where (a byte offset, a member path) and what.
TEST(RecordReader, MessagesNeverQuoteTheText) {
  struct Case {
    std::string_view text;
    const char* expected;
  };
  // The offset counts the bytes in front of the bad one. {"Email":" is 10 bytes and ann.private 11
  // more, so the stray \xff gives 21; without the opening quote the bad byte comes after 9. Text
  // keys are saved data as well, so a dictionary path says [entry 0] in place of the key.
  const Case cases[] = {
      {"{\"Email\":\"ann.private@exa", "at byte 25 of 25: syntax error while parsing value - invalid string: missing closing quote"},
      {"{\"Email\":\"ann.private\xff@example.com\"}", "at byte 21 of 36: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"{\"Email\":\"ann.private\n@example.com\"}", "at byte 21 of 36: syntax error while parsing value - invalid string: a control character that must be escaped"},
      {"{\"Email\":ann.private}", "at byte 9 of 21: syntax error while parsing value - invalid literal"},
      {"{\"Level\":1e99999}", "a number too large to hold"},
      {"{\"Email\":\"ann.private\\q\"}", "invalid string: forbidden character after backslash"},
      {"{\"Orders\":{\"ann.private\":5}}", "at $.Orders[entry 0]: expected an object, found an integer"},
      {"{\"Orders\":{\"ann.private\":null,\"ann.private\":null}}", "at $.Orders[entry 1]: the key appears twice"},
      {"{\"Current\":{\"$ref\":\"ann.private\"}}", "at $.Current: \"$ref\" names no object defined before it"},
      {"{\"Draws\":[{\"$id\":\"ann.private\"},{\"$id\":\"ann.private\"}]}", "at $.Draws[1]: \"$id\" is defined twice"},
  };
  for (const auto& c : cases) {
    const std::string error = readError<SampleRecord>(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    // These fragments must not occur in the fixed wording of a message either: "for example" would
    // trip the check for "exa".
    for (const char* part : {"ann", "private", "exa", "99999"})
      EXPECT_EQ(error.find(part), std::string::npos) << c.text << " -> " << error;
  }
}

// References resolve strictly in text order: the object with the "$id" has to come before the
// "$ref" that names it, must be of the type the member expects, and the "$ref" must stand alone in
// its object. An id is a text, so the number 1 is refused in both places.
TEST(RecordReader, NamesTheWrongMemberAndWhatWasWrong) {
  struct Case {
    std::string_view text;
    const char* expected;
  };
  // The numeric cases sit just outside what a member can hold. 3000000000 is above 2147483647, the
  // top of a signed 32-bit integer. 18446744073709551616 is 2^64, one more than any 64-bit integer
  // holds, so it is reported as a float and not as out of range. 1e39 is above the largest 32-bit
  // float, about 3.4e38.
  const Case cases[] = {
      {"", "not a JSON text"},
      {"[]", "at $: expected an object, found an array"},
      {"null", "at $: expected an object, found null"},
      {"{\"Level\":1.5}", "at $.Level: expected an integer, found a float"},
      {"{\"Level\":3000000000}", "at $.Level: integer out of range"},
      {"{\"Small\":-1}", "at $.Small: integer out of range"},
      {"{\"Destroyed\":18446744073709551616}", "at $.Destroyed: expected an integer, found a float"},
      {"{\"FirstGame\":1}", "at $.FirstGame: expected a boolean, found an integer"},
      {"{\"Reward\":1e39}", "at $.Reward: number out of range for a 32-bit float"},
      {"{\"Reward\":\"1.5\"}", "at $.Reward: expected a number, found a text"},
      {"{\"Name\":null}", "at $.Name: expected a text, found null"},
      {"{\"Email\":5}", "at $.Email: expected a text, found an integer"},
      {"{\"Groups\":[{\"NormalBalls\":[1,2,3,4]}]}", "at $.Groups[0].NormalBalls: expected an array of 5 items, found 4"},
      {"{\"Rows\":[[1],[2,\"x\"]]}", "at $.Rows[1][1]: expected an integer, found a text"},
      {"{\"Progress\":{\"1\":2.0}}", "at $.Progress: expected an array of {\"Key\", \"Value\"} objects, found an object"},
      {"{\"Progress\":[{\"Key\":1}]}", "at $.Progress[0]: a dictionary entry needs both"},
      {"{\"Progress\":[{\"Key\":1,\"Value\":1},{\"Key\":1,\"Value\":2}]}", "at $.Progress[1]: the key appears twice"},
      {"{\"Orders\":{\"a\":null,\"a\":null}}", "at $.Orders[entry 1]: the key appears twice"},
      {"{\"Orders\":[]}", "at $.Orders: expected an object, found an array"},
      {"{\"Level\":1,\"Level\":2}", "at $.Level: the member appears twice"},
      {"{\"Extra\":{\"$ref\":\"1\"}}", "at $.Extra: a reference to a shared object where a plain object belongs"},
      {"{\"Draws\":[{\"$id\":\"1\"}],\"Current\":{\"$ref\":1}}", "at $.Current: \"$ref\" must be a text"},
      {"{\"Draws\":[{\"$id\":\"1\"}],\"Current\":{\"$ref\":\"1\",\"Ticks\":3}}", "holds other members"},
      {"{\"Draws\":[{\"$id\":\"1\"},{\"$id\":\"1\"}]}", "at $.Draws[1]: \"$id\" is defined twice"},
      {"{\"Draws\":[{\"$id\":1}]}", "at $.Draws[0]: \"$id\" must be a text"},
      {"{\"Current\":{\"$ref\":\"1\"},\"Draws\":[{\"$id\":\"1\"}]}", "names no object defined before it"},
      {"{\"Orders\":{\"a\":{\"$id\":\"1\"}},\"Current\":{\"$ref\":\"1\"}}", "names an object of another type"},
      {"{\"Level\":1} x", "not a JSON text"},
      {"\xEF\xBB\xBF{}", "unexpected byte-order mark"},
      {"{\"Name\":\"\xff\"}", "not a JSON text"},
  };
  for (const auto& c : cases) {
    const std::string error = readError<SampleRecord>(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(RecordReader, AnObjectCannotReferToItselfWhileItIsBeingRead) {
  // serialFields pairs each JSON name with a pointer to the member it fills, which is all these
  // local types supply to be readable.
  struct Node {
    std::int32_t Value = 0;
    std::shared_ptr<Node> Next;
    static constexpr auto serialFields() { return fields(field("Value", &Node::Value), field("Next", &Node::Next)); }
  };
  struct Holder {
    std::shared_ptr<Node> Head;
    static constexpr auto serialFields() { return fields(field("Head", &Holder::Head)); }
  };
  // Next names the id of the very object that contains it. Resolving it would make the node own
  // itself through a shared_ptr, and its count would never fall to zero.
  const std::string error = readError<Holder>("{\"Head\":{\"Next\":{\"$ref\":\"1\"},\"$id\":\"1\"}}");
  EXPECT_NE(error.find("names no object defined before it"), std::string::npos) << error;
}

TEST(RecordReader, RefusesNestingDeeperThanTheBound) {
  std::string deep = "{\"Rows\":";
  // The brackets are never closed, so the depth has to be refused on the way in, before the end of
  // the text is reached.
  for (int i = 0; i < 100000; ++i) deep += '[';
  const std::string error = readError<SampleRecord>(deep);
  EXPECT_NE(error.find("nesting deeper"), std::string::npos) << error;
}

TEST(RecordReader, RefusesRecordFilesWithTwoByteOrderMarks) {
  SampleRecord r;
  // One mark is taken as part of the file and the second is then refused. Blanks around the object
  // are fine.
  EXPECT_FALSE(readRecordFile("\xEF\xBB\xBF\xEF\xBB\xBF{}", r).ok());
  EXPECT_TRUE(readRecordFile("\xEF\xBB\xBF{}", r).ok());
  EXPECT_TRUE(readRecordFile(" {} ", r).ok());
}
