/*
 * Pins the saved binary form of an ExtraEntity record, in the .NET binary formatter's NRBF format,
 * against two fixture files that formatter wrote. The first tests check the layout, byte-for-byte
 * output and round trips. The rest damage a file and expect a specific refusal. Damage is done
 * either by patching bytes at fixed offsets, or by editing the graph from toGraph and writing it
 * with writeClassObject, which gives a well-formed file with the wrong contents. Most checks
 * compare exact error text, so rewording a message in the codec or the reader breaks them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/serial/nrbf_writer.hpp"
#include "game/services/extra/extra_entity.hpp"
#include "tests/support/fixture_files.hpp"

using game::ExtraEntity;
using game::ExtraEntityCodec;
namespace nrbf = eng::nrbf;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The fixture's bytes. One that cannot be read ends the test here rather than in an edit of an
// empty buffer.
Bytes readFixture(const std::string& name) {
  const std::string text = test_support::readFixture(name);
  // Without this, a missing fixture would lead to writes such as b[kClassRecord] on an empty
  // vector, which is undefined behaviour. GoogleTest reports the exception as a failure of the
  // running test.
  if (text.empty()) throw std::runtime_error("fixture " + name + " could not be read");
  return Bytes(text.begin(), text.end());
}

// The values stored in ExtraEntity.custom.bin (written by the platform formatter).
ExtraEntity customRecord() {
  // Each field differs from a new record's value, so a field that a read or write skips shows up
  // in a comparison. The negative stamp and the minimum OnlineTime cover signed values.
  ExtraEntity e;
  e.Sound = false;
  e.SoundVolume = 0.25f;
  e.Music = false;
  e.MusicVolume = 0.75f;
  e.Vibration = false;
  e.FirstPlay = false;
  e.FirstTimeStamp = 1700000000;
  e.LastTimeStamp = -5;
  e.ActiveDay = 12;
  e.OnlineTime = std::numeric_limits<std::int32_t>::min();
  return e;
}

// Gives the message without the "nrbf: at byte N:" prefix that describe() adds. Accepted input
// yields "<no error>", so a wrongly accepted file fails the comparison with readable text.
std::string errorOf(const Bytes& b) {
  auto r = ExtraEntityCodec::deserialize(b);
  return r ? std::string("<no error>") : r.error().message;
}

// Offsets in the record's file (the same for every record: all members are fixed-size).
constexpr std::size_t kLibraryRecord = 17;
// The library record takes a tag, a 4-byte id, a length byte and the 67-character library name: 17
// + 1 + 4 + 1 + 67 = 90.
constexpr std::size_t kClassRecord = 90;
constexpr std::size_t kClassName = kClassRecord + 6;     // after tag, id and length byte
constexpr std::size_t kFirstMemberName = kClassRecord + 40;  // after tag, id, name, count, length
// The ten member names start at byte 129, each with one length byte. They hold 266 characters
// together, so the tables begin at 129 + 10 + 266 = 405. Renaming a member to another length moves
// this offset and the two after it.
constexpr std::size_t kBinaryTypes = 405;
constexpr std::size_t kPrimitiveTypes = 415;
// Ten primitive type codes and the 4-byte library id come before the values: 415 + 10 + 4 = 429.
// The values take 36 bytes and the end tag one, which gives the file size of 466.
constexpr std::size_t kValues = 429;

}  // namespace

// ExtraEntity.default.bin holds these same defaults, so changing one also breaks the golden file
// tests below.
TEST(ExtraEntity, NewRecordHasTheTableValues) {
  const ExtraEntity e;
  EXPECT_TRUE(e.Sound);
  EXPECT_EQ(e.SoundVolume, 1.0f);
  EXPECT_TRUE(e.Music);
  EXPECT_EQ(e.MusicVolume, 1.0f);
  EXPECT_TRUE(e.Vibration);
  EXPECT_TRUE(e.FirstPlay);
  EXPECT_EQ(e.FirstTimeStamp, 0);
  EXPECT_EQ(e.LastTimeStamp, 0);
  EXPECT_EQ(e.ActiveDay, 0);
  EXPECT_EQ(e.OnlineTime, 0);
}

TEST(ExtraEntityCodec, LayoutNamesTheBackingFieldsInDeclarationOrder) {
  const auto& l = ExtraEntityCodec::layout();
  EXPECT_EQ(l.className, "Korvex.Extra.Data.ExtraEntity");
  EXPECT_EQ(l.libraryName, "Korvex.Extra, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  using K = nrbf::MemberKind;
  // The order matters as much as the names: values are stored without labels in this order, and
  // the reader's errors identify a member by its index here.
  const std::vector<nrbf::MemberInfo> expected = {
      {"<Sound>k__BackingField", K::Boolean},        {"<SoundVolume>k__BackingField", K::Single},
      {"<Music>k__BackingField", K::Boolean},        {"<MusicVolume>k__BackingField", K::Single},
      {"<Vibration>k__BackingField", K::Boolean},    {"<FirstPlay>k__BackingField", K::Boolean},
      {"<FirstTimeStamp>k__BackingField", K::Int64}, {"<LastTimeStamp>k__BackingField", K::Int64},
      {"<ActiveDay>k__BackingField", K::Int32},      {"<OnlineTime>k__BackingField", K::Int32},
  };
  EXPECT_EQ(l.members, expected);
}

// ExtraEntity.default.bin is the platform formatter's output for a new record.
TEST(ExtraEntityCodec, NewRecordMatchesTheGoldenFileByteForByte) {
  const Bytes golden = readFixture("ExtraEntity.default.bin");
  ASSERT_EQ(golden.size(), 466u);
  const Bytes written = ExtraEntityCodec::serialize(ExtraEntity{});
  // Equal sizes are required first, so the loop below can index both buffers. It then stops at the
  // first differing byte instead of printing two whole files.
  ASSERT_EQ(written.size(), 466u);
  for (std::size_t i = 0; i < golden.size(); ++i) ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
}

TEST(ExtraEntityCodec, GoldenFileReadsAsTheNewRecord) {
  auto r = ExtraEntityCodec::deserialize(readFixture("ExtraEntity.default.bin"));
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(r.value(), ExtraEntity{});
}

TEST(ExtraEntityCodec, FormatterFileWithOtherValuesMatchesBothWays) {
  const Bytes golden = readFixture("ExtraEntity.custom.bin");
  auto r = ExtraEntityCodec::deserialize(golden);
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(r.value(), customRecord());
  // The writing direction is checked separately, because a reader and a writer sharing the same
  // mistake would still agree with each other.
  EXPECT_EQ(ExtraEntityCodec::serialize(customRecord()), golden);
}

TEST(ExtraEntityCodec, FileLayoutOffsets) {
  const Bytes b = ExtraEntityCodec::serialize(ExtraEntity{});
  EXPECT_EQ(b[kLibraryRecord], 12);
  EXPECT_EQ(b[kClassRecord], 5);
  EXPECT_EQ(std::string(b.begin() + kClassName, b.begin() + kClassName + 29), "Korvex.Extra.Data.ExtraEntity");
  // The length byte of the first name: "<Sound>k__BackingField" is 5 + 17 = 22 characters.
  EXPECT_EQ(b[kFirstMemberName - 1], 22);
  // Binary type 0 means Primitive, which holds for all ten members.
  EXPECT_EQ(Bytes(b.begin() + kBinaryTypes, b.begin() + kBinaryTypes + 10), Bytes(10, 0));
  // The codes are 1 for Boolean, 11 for Single, 9 for Int64 and 8 for Int32, in member order.
  EXPECT_EQ(Bytes(b.begin() + kPrimitiveTypes, b.begin() + kPrimitiveTypes + 10),
            (Bytes{1, 11, 1, 11, 1, 1, 9, 9, 8, 8}));
  // Numbers are little-endian, so 1.0f (0x3F800000) appears as 0, 0, 0x80, 0x3F. The closing 11 is
  // the MessageEnd tag.
  EXPECT_EQ(Bytes(b.begin() + kValues, b.end()),
            (Bytes{1, 0, 0, 0x80, 0x3F, 1, 0, 0, 0x80, 0x3F, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11}));
}

TEST(ExtraEntityCodec, EveryFieldRoundTripsOnItsOwn) {
  const std::vector<std::function<void(ExtraEntity&)>> changes = {
      [](ExtraEntity& e) { e.Sound = false; },
      [](ExtraEntity& e) { e.SoundVolume = 0.3f; },
      [](ExtraEntity& e) { e.Music = false; },
      [](ExtraEntity& e) { e.MusicVolume = -2.5e-7f; },
      [](ExtraEntity& e) { e.Vibration = false; },
      [](ExtraEntity& e) { e.FirstPlay = false; },
      [](ExtraEntity& e) { e.FirstTimeStamp = 1735689600; },
      [](ExtraEntity& e) { e.LastTimeStamp = std::numeric_limits<std::int64_t>::max(); },
      [](ExtraEntity& e) { e.ActiveDay = 365; },
      [](ExtraEntity& e) { e.OnlineTime = 86399; },
  };
  const Bytes base = ExtraEntityCodec::serialize(ExtraEntity{});
  for (std::size_t i = 0; i < changes.size(); ++i) {
    ExtraEntity e;
    changes[i](e);
    // Guards the table above: a change that equals the default would let the round trip pass
    // without testing its field.
    ASSERT_NE(e, ExtraEntity{}) << "change " << i;
    const Bytes b = ExtraEntityCodec::serialize(e);
    EXPECT_EQ(b.size(), 466u);
    // Only the value area differs from the new record's file.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + kValues), Bytes(base.begin(), base.begin() + kValues));
    auto r = ExtraEntityCodec::deserialize(b);
    ASSERT_TRUE(r) << r.error().describe();
    EXPECT_EQ(r.value(), e) << "change " << i;
  }
}

TEST(ExtraEntityCodec, ExtremeValuesRoundTrip) {
  ExtraEntity e = customRecord();
  e.FirstTimeStamp = std::numeric_limits<std::int64_t>::min();
  e.LastTimeStamp = std::numeric_limits<std::int64_t>::max();
  e.ActiveDay = std::numeric_limits<std::int32_t>::max();
  e.SoundVolume = -0.0f;
  e.MusicVolume = std::bit_cast<float>(0x7FA00001u);  // a signalling NaN keeps its payload
  const Bytes b = ExtraEntityCodec::serialize(e);
  auto r = ExtraEntityCodec::deserialize(b);
  ASSERT_TRUE(r) << r.error().describe();
  // The fields are compared one by one because a NaN is not equal to itself, so comparing whole
  // records as floats could not succeed.
  EXPECT_EQ(r.value().FirstTimeStamp, e.FirstTimeStamp);
  EXPECT_EQ(r.value().LastTimeStamp, e.LastTimeStamp);
  EXPECT_EQ(r.value().ActiveDay, e.ActiveDay);
  // Compared as bits, since -0.0f == 0.0f would hide a lost sign.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(r.value().SoundVolume), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(r.value().MusicVolume), 0x7FA00001u);
  EXPECT_EQ(ExtraEntityCodec::serialize(r.value()), b);
}

// ---- Damaged files --------------------------------------------------------------------------

TEST(ExtraEntityCodec, TruncatedAtEveryLengthIsRefused) {
  const Bytes full = readFixture("ExtraEntity.default.bin");
  ASSERT_EQ(full.size(), 466u);
  for (std::size_t n = 0; n < full.size(); ++n) {
    auto r = ExtraEntityCodec::deserialize(std::span(full.data(), n));
    ASSERT_FALSE(r) << "accepted the first " << n << " bytes";
    // Either a read runs out of bytes, or a length or count is found larger than what is left.
    const std::string& m = r.error().message;
    EXPECT_TRUE(m.find("truncated") != std::string::npos || m.find("exceeds") != std::string::npos)
        << n << ": " << r.error().describe();
    // The reported position may equal n, the end of the data, but must not lie beyond it.
    EXPECT_LE(r.error().offset, n);
  }
}

TEST(ExtraEntityCodec, WrongRecordTypeIsRefused) {
  Bytes b = readFixture("ExtraEntity.default.bin");
  b[kClassRecord] = 1;  // ClassWithId: refers to a class record that is not there
  auto r = ExtraEntityCodec::deserialize(b);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().describe(),
            "nrbf: at byte 90: class record: expected record type 5 (ClassWithMembersAndTypes), found 1 (ClassWithId)");
  b = readFixture("ExtraEntity.default.bin");
  // The tag is checked before the rest of the record is read, so the intact bytes behind it make
  // no difference.
  b[kLibraryRecord] = 6;
  EXPECT_EQ(errorOf(b), "library record: expected record type 12 (BinaryLibrary), found 6 (BinaryObjectString)");
  b = readFixture("ExtraEntity.default.bin");
  b.back() = 0;
  EXPECT_EQ(errorOf(b), "message end: expected record type 11 (MessageEnd), found 0 (SerializedStreamHeader)");
}

TEST(ExtraEntityCodec, WrongMemberTypeIsRefused) {
  // In the file: Sound's binary type changed to Class.
  Bytes b = readFixture("ExtraEntity.default.bin");
  b[kBinaryTypes] = 4;
  EXPECT_EQ(errorOf(b), "member 0: binary type 4 (Class) is not supported");
  // In the file: OnlineTime's primitive type changed to UInt32 (same size).
  b = readFixture("ExtraEntity.default.bin");
  b[kPrimitiveTypes + 9] = 15;
  EXPECT_EQ(errorOf(b), "member 9: primitive type 15 (UInt32) is not supported");
  // A well-formed graph whose Sound is an Int32 and whose SoundVolume is a Double.
  auto g = ExtraEntityCodec::toGraph(ExtraEntity{});
  // The graph is written with a type table that matches its values, so the file parses. The
  // refusal comes from comparing it with the layout, hence a message that names the member.
  g.members[0].value = std::int32_t{1};
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "member 0 ('<Sound>k__BackingField') is of type Int32, expected Boolean");
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.members[1].value = 1.0;
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)),
            "member 1 ('<SoundVolume>k__BackingField') is of type Double, expected Single");
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.members[9].value = nrbf::StringValue{"0"};
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "member 9 ('<OnlineTime>k__BackingField') is of type String, expected Int32");
}

TEST(ExtraEntityCodec, WrongClassOrLibraryNameIsRefused) {
  Bytes b = readFixture("ExtraEntity.default.bin");
  // Changing the last letter keeps the length, so the file still parses and the name must be
  // compared to its end.
  b[kClassName + 28] = 'Z';  // "...ExtraEntitZ"
  EXPECT_EQ(errorOf(b), "the class is not the expected 'Korvex.Extra.Data.ExtraEntity'");
  auto g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.className = "ExtraEntity";
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "the class is not the expected 'Korvex.Extra.Data.ExtraEntity'");
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  // Only the version differs, which shows that the full library name has to match.
  g.libraryName = "Korvex.Extra, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)),
            "the library is not the expected 'Korvex.Extra, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null'");
}

TEST(ExtraEntityCodec, WrongMembersAreRefused) {
  // A plain field name instead of the backing field's.
  auto g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.members[0].name = "Sound";
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "member 0 is not named '<Sound>k__BackingField'");
  // Two members swapped.
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  // Both members are Int32, so their types still fit after the swap. Without the name check the
  // two values would silently change places.
  std::swap(g.members[8], g.members[9]);
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "member 8 is not named '<ActiveDay>k__BackingField'");
  // One missing, one extra.
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.members.pop_back();
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "the class has 9 members, expected 10");
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.members.push_back({"<Extra>k__BackingField", true});
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "the class has 11 members, expected 10");
}

TEST(ExtraEntityCodec, OtherIdsAreRefused) {
  auto g = ExtraEntityCodec::toGraph(ExtraEntity{});
  // The formatter numbers the object 1 and its library 2, and the codec accepts just those ids.
  g.objectId = 3;
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "object id is 3, expected 1");
  g = ExtraEntityCodec::toGraph(ExtraEntity{});
  g.libraryId = 5;
  EXPECT_EQ(errorOf(nrbf::writeClassObject(g)), "library id is 5, expected 2");
}

TEST(ExtraEntityCodec, TrailingGarbageIsRefused) {
  Bytes b = readFixture("ExtraEntity.default.bin");
  b.push_back(0x00);
  auto r = ExtraEntityCodec::deserialize(b);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().describe(), "nrbf: at byte 466: 1 trailing byte(s) after the message end");
  // A second copy of the whole record after the first.
  const Bytes one = readFixture("ExtraEntity.default.bin");
  Bytes two = one;
  two.insert(two.end(), one.begin(), one.end());
  // The second copy is not read as another record; all of its 466 bytes count as trailing.
  EXPECT_EQ(errorOf(two), "466 trailing byte(s) after the message end");
}

TEST(ExtraEntityCodec, HugeLengthIsRefused) {
  // The class name's length prefix replaced by 2^31-1, and a member count of 2^31-1.
  Bytes b = readFixture("ExtraEntity.default.bin");
  // Lengths are stored seven bits per byte, low bits first, with the top bit meaning that more
  // follow. The single byte 29 is therefore replaced by five: four times 0x7F gives 28 set bits
  // and 0x07 adds three, making 2^31-1.
  b.erase(b.begin() + kClassName - 1);
  const Bytes prefix = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
  b.insert(b.begin() + kClassName - 1, prefix.begin(), prefix.end());
  auto r = ExtraEntityCodec::deserialize(b);
  ASSERT_FALSE(r);
  // The error points at the start of the length prefix, byte 95, not at the text behind it.
  EXPECT_EQ(r.error().offset, kClassName - 1);
  EXPECT_NE(r.error().message.find("class name: length 2147483647 exceeds"), std::string::npos) << r.error().message;

  b = readFixture("ExtraEntity.default.bin");
  // The member count is a plain 4-byte little-endian integer right after the 29-character class
  // name, at byte 125.
  const std::size_t count = kClassName + 29;
  b[count] = b[count + 1] = b[count + 2] = 0xFF;
  b[count + 3] = 0x7F;
  EXPECT_NE(errorOf(b).find("member count 2147483647 exceeds"), std::string::npos) << errorOf(b);

  // The first member name's length grown to more than the file holds.
  b = readFixture("ExtraEntity.default.bin");
  // 0x7F is the largest length that fits in one prefix byte, so no following byte is taken into
  // it. The resize then leaves exactly 100 bytes after the prefix, fewer than the 127 claimed.
  b[kFirstMemberName - 1] = 0x7F;
  b.resize(kFirstMemberName + 100);
  EXPECT_NE(errorOf(b).find("name of member 0: length 127 exceeds the 100 byte(s) left"), std::string::npos)
      << errorOf(b);
}

TEST(ExtraEntityCodec, BadBooleanAndEmptyFileAreRefused) {
  Bytes b = readFixture("ExtraEntity.default.bin");
  b[kValues] = 0x02;
  EXPECT_EQ(errorOf(b), "value of member 0: boolean byte must be 0 or 1, found 2");
  EXPECT_EQ(errorOf(Bytes{}), "truncated: serialization header needs 1 byte(s), 0 left");
  // A JSON record where the binary one was expected.
  const std::string json = "\xEF\xBB\xBF{\"Sound\":true}";
  // 239 is 0xEF, the first byte of the UTF-8 byte order mark, read here as a record tag.
  EXPECT_EQ(errorOf(Bytes(json.begin(), json.end())),
            "serialization header: expected record type 0 (SerializedStreamHeader), found 239 (unknown)");
}

TEST(ExtraEntityCodec, ByteStringFormForThePersistenceService) {
  const Bytes golden = readFixture("ExtraEntity.default.bin");
  const std::string written = ExtraEntityCodec::write(ExtraEntity{});
  EXPECT_EQ(Bytes(written.begin(), written.end()), golden);

  // Starts from values that all differ from the defaults, so the read has to overwrite every field
  // to pass.
  ExtraEntity out = customRecord();
  std::string error;
  ASSERT_TRUE(ExtraEntityCodec::read(written, out, error)) << error;
  EXPECT_EQ(out, ExtraEntity{});
  EXPECT_TRUE(error.empty());

  // A refused file leaves the record as it was and says why.
  out = customRecord();
  // The cut falls inside the class name: its length byte is at 95 and the text starts at 96, so 4
  // of the 29 characters remain.
  EXPECT_FALSE(ExtraEntityCodec::read(std::string_view(written).substr(0, 100), out, error));
  EXPECT_EQ(out, customRecord());
  EXPECT_EQ(error, "nrbf: at byte 95: class name: length 29 exceeds the 4 byte(s) left");
}
