/*
 * Checks that a class graph of flat members can be turned into NRBF bytes and back without losing
 * a bit, and that damaged bytes are refused with a precise message. Graphs reach the reader in
 * three ways: built as a ClassObject and serialized whole, spelled out record by record through a
 * Writer, or loaded from a fixture. The tests of damage mostly patch single bytes of one tiny
 * graph at fixed offsets, so its layout is pinned down by a test of its own. Failures are then
 * compared by message text, by byte offset or by both.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/serial/nrbf_reader.hpp"
#include "engine/serial/nrbf_writer.hpp"
#include "tests/support/fixture_files.hpp"

using namespace eng::nrbf;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The fixture's bytes. One that cannot be read ends the test here rather than in an edit of an
// empty buffer.
Bytes readFixture(const std::string& relative) {
  const std::string text = test_support::readFixture(relative);
  if (text.empty()) throw std::runtime_error("fixture " + relative + " could not be read");
  // Each char is converted to its value modulo 256, so bytes above 127 come through unchanged
  // whether the platform's char is signed or not.
  return Bytes(text.begin(), text.end());
}

const std::string kLib = "Korvex.Extra, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A graph with one member of every supported kind, strings included.
ClassObject sampleGraph() {
  // The object and library ids are left at their defaults, which the writer puts out as 1 and 2.
  ClassObject g;
  g.libraryName = "Sample.Lib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
  g.className = "Sample.Lib.Thing";
  // The order matters: the five members that are not strings come first, because a later test cuts
  // the list to five to get a graph without string ids. The Int64 has eight different bytes, so a
  // swapped byte order shows. The last three are a text, a null and an empty string; null and
  // empty are different values and must stay so.
  g.members = {
      {"<B>k__BackingField", true},
      {"<I>k__BackingField", std::int32_t{-123456}},
      {"<L>k__BackingField", std::int64_t{0x0123456789ABCDEF}},
      {"<F>k__BackingField", 3.5f},
      {"<D>k__BackingField", -0.125},
      {"<S>k__BackingField", StringValue{"h\xC3\xA9llo"}},
      {"<N>k__BackingField", StringValue{}},
      {"<E>k__BackingField", StringValue{""}},
  };
  return g;
}

// Gives the bare message, without the byte offset that describe() puts in front. Input that is
// accepted yields a marker text, so a test expecting a refusal fails on the comparison instead of
// asking a good result for its error.
std::string errorOf(const Bytes& b) {
  auto r = readClassObject(b);
  return r ? std::string("<no error>") : r.error().message;
}

// The smallest valid graph: a class with one Int32 member "x" = 7. Offsets are noted below.
Bytes minimalGraph() {
  // One-character names keep every length prefix to a single byte. A longer name, another member
  // or a different kind would shift the offsets that the damage tests patch by number.
  Writer w;
  w.header(1);                                  // 0..16
  w.library(2, "L");                            // 17..23 (type 17, id 18..21, len 22, 'L' 23)
  const MemberInfo m[] = {{"x", MemberKind::Int32}};
  w.classWithMembersAndTypes(1, "C", m, 2);     // type 24, id 25..28, name 29..30, count 31..34,
                                                // member name 35..36, binary type 37, primitive 38,
                                                // library 39..42
  w.int32(7);                                   // 43..46
  w.messageEnd();                               // 47
  return w.take();
}

}  // namespace

// ---- Writer ---------------------------------------------------------------------------------

TEST(NrbfWriter, HeaderIsSeventeenBytes) {
  // One type byte and four little-endian Int32 fields make 1 + 4 * 4 = 17: root id 1, header id
  // -1, major version 1, minor version 0.
  Writer w;
  w.header(1);
  EXPECT_EQ(w.bytes(), (Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(NrbfWriter, LengthPrefixIsASevenBitVarint) {
  // Writes a string of n bytes and cuts those n bytes off the end again, which leaves the length
  // prefix alone.
  auto prefix = [](std::size_t n) {
    Writer w;
    w.lengthPrefixedString(std::string(n, 'a'));
    auto b = w.take();
    return Bytes(b.begin(), b.end() - static_cast<std::ptrdiff_t>(n));
  };
  // The lengths sit on both sides of each step: 127 is the last to fit one byte and 16383 the last
  // to fit two. For 300 the low seven bits are 0x2C, stored as 0xAC with the continuation bit set,
  // and the rest is 300 >> 7 = 2.
  EXPECT_EQ(prefix(0), (Bytes{0x00}));
  EXPECT_EQ(prefix(5), (Bytes{0x05}));
  EXPECT_EQ(prefix(127), (Bytes{0x7F}));
  EXPECT_EQ(prefix(128), (Bytes{0x80, 0x01}));
  EXPECT_EQ(prefix(300), (Bytes{0xAC, 0x02}));
  EXPECT_EQ(prefix(16383), (Bytes{0xFF, 0x7F}));
  EXPECT_EQ(prefix(16384), (Bytes{0x80, 0x80, 0x01}));
}

TEST(NrbfWriter, ValuesAreLittleEndianWithExactFloatBits) {
  Writer w;
  w.boolean(true);
  w.boolean(false);
  w.int32(0x01020304);
  w.int64(-2);
  w.single(1.0f);
  w.float64(0.5);
  // 26 bytes in all. -2 is 0xFE followed by seven 0xFF in two's complement, 1.0f has the bits
  // 0x3F800000 and 0.5 the bits 0x3FE0000000000000, each with its lowest byte first.
  EXPECT_EQ(w.bytes(), (Bytes{1, 0, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                              0, 0, 0, 0, 0, 0, 0xE0, 0x3F}));
}

TEST(NrbfWriter, MinimalGraphLayout) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  g.members = {{"x", std::int32_t{7}}};
  const Bytes expected = {0,    1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // header
                          12,   2, 0, 0, 0, 1,    'L',                                        // library
                          5,    1, 0, 0, 0, 1,    'C',  1,    0,    0, 0,                     // class, 1 member
                          1,    'x',                                                          // member name
                          0,    8,                                                            // Primitive, Int32
                          2,    0, 0, 0,                                                      // library id
                          7,    0, 0, 0,                                                      // value
                          11};                                                                // message end
  EXPECT_EQ(writeClassObject(g), expected);
  // Ties the graph built by hand to the same 48 bytes. The reader tests rely on this: if it fails,
  // their patched offsets no longer hit the fields they mean.
  EXPECT_EQ(minimalGraph(), expected);
}

TEST(NrbfWriter, TypeInfosFollowAllBinaryTypesAndSkipStrings) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  // Strings and numbers alternate so that the two lists of type data come out with different
  // lengths: four binary types, but only two primitive codes.
  g.members = {{"a", StringValue{"z"}}, {"b", 1.0}, {"c", StringValue{}}, {"d", std::int64_t{1}}};
  auto b = writeClassObject(g);
  // After header (17), library (7), class tag+id (5), name (2), count (4), names (8):
  const std::size_t at = 17 + 7 + 5 + 2 + 4 + 8;
  ASSERT_GT(b.size(), at + 10);
  // The binary types 1, 0, 1, 0 stand for string, primitive, string, primitive. Then come 6 for
  // the double and 9 for the Int64, with nothing for the strings, and last the library id 2 in
  // four bytes.
  EXPECT_EQ(Bytes(b.begin() + at, b.begin() + at + 10), (Bytes{1, 0, 1, 0, 6, 9, 2, 0, 0, 0}));
  // Values: string object with id 3, then the double, the null, the int64.
  EXPECT_EQ(Bytes(b.begin() + at + 10, b.begin() + at + 17), (Bytes{6, 3, 0, 0, 0, 1, 'z'}));
  // The first string record takes 7 bytes and the double 8, so the null record stands at 10 + 7 +
  // 8 = 25.
  EXPECT_EQ(b[at + 25], 10);
  EXPECT_EQ(b.back(), 11);
}

TEST(NrbfWriter, StringIdsCountUpFromTheLargerId) {
  ClassObject g;
  // The object id is the larger one here, the reverse of the default, so numbering that simply
  // went on from the library id would give 5 instead of 8.
  g.objectId = 7;
  g.libraryId = 4;
  g.libraryName = "L";
  g.className = "C";
  g.members = {{"a", StringValue{"x"}}, {"b", StringValue{"y"}}};
  auto r = readClassObject(writeClassObject(g));
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(r.value(), g);
  auto b = writeClassObject(g);
  // Counts back from the end: one byte of message end and two string records of 7 bytes (type,
  // four id bytes, length, one character). The low id byte is the second of each record, at +1 and
  // at 7 + 1 = +8.
  const std::size_t values = b.size() - 1 - 2 * 7;
  EXPECT_EQ(b[values + 1], 8);
  EXPECT_EQ(b[values + 8], 9);
}

TEST(NrbfWriter, RefusesBadIds) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  g.objectId = 0;
  EXPECT_THROW(writeClassObject(g), std::invalid_argument);
  // Made valid again so that the next refusals come from the library id alone, first equal to the
  // object id and then negative.
  g.objectId = 1;
  g.libraryId = 1;
  EXPECT_THROW(writeClassObject(g), std::invalid_argument);
  g.libraryId = -3;
  EXPECT_THROW(writeClassObject(g), std::invalid_argument);
  g.libraryId = std::numeric_limits<std::int32_t>::max();
  // The ids themselves are valid this time. It takes a string member to fail, since its id would
  // have to be one above the largest Int32.
  g.members = {{"s", StringValue{"x"}}};
  EXPECT_THROW(writeClassObject(g), std::invalid_argument);
}

// ---- Platform formatter output --------------------------------------------------------------

// WithStrings.bin was written by the platform formatter for a class with auto properties
// A = "hi", B = null, C = 7, D = the same string object as A, E = 0.5, F = "é€😀", G = "".
TEST(NrbfReader, ReadsTheFormattersStringGraph) {
  const Bytes file = readFixture("nrbf/WithStrings.bin");
  ASSERT_FALSE(file.empty());
  auto r = readClassObject(file);
  ASSERT_TRUE(r) << r.error().describe();
  const ClassObject& g = r.value();
  EXPECT_EQ(g.objectId, 1);
  EXPECT_EQ(g.libraryId, 2);
  EXPECT_EQ(g.libraryName, kLib);
  EXPECT_EQ(g.className, "Korvex.Extra.Data.WithStrings");
  const std::vector<Member> expected = {
      {"<A>k__BackingField", StringValue{"hi"}},
      {"<B>k__BackingField", StringValue{}},
      {"<C>k__BackingField", std::int32_t{7}},
      {"<D>k__BackingField", StringValue{"hi"}},
      {"<E>k__BackingField", 0.5},
      {"<F>k__BackingField", StringValue{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}},
      {"<G>k__BackingField", StringValue{""}},
  };
  // D is stored as a reference to A's string, yet must read as a plain "hi". F has characters of
  // two, three and four UTF-8 bytes.
  EXPECT_EQ(g.members, expected);
}

TEST(NrbfWriter, ReproducesTheFormattersStringGraphRecordByRecord) {
  const Bytes file = readFixture("nrbf/WithStrings.bin");
  Writer w;
  w.header(1);
  w.library(2, kLib);
  const MemberInfo infos[] = {{"<A>k__BackingField", MemberKind::String}, {"<B>k__BackingField", MemberKind::String},
                              {"<C>k__BackingField", MemberKind::Int32},  {"<D>k__BackingField", MemberKind::String},
                              {"<E>k__BackingField", MemberKind::Double}, {"<F>k__BackingField", MemberKind::String},
                              {"<G>k__BackingField", MemberKind::String}};
  w.classWithMembersAndTypes(1, "Korvex.Extra.Data.WithStrings", infos, 2);
  // Only new string objects use up an id: the null and the reference between them take none, so
  // the ids run 3, 4, 5. Comparing with the file then checks each kind of record used here byte
  // for byte.
  w.objectString(3, "hi");
  w.objectNull();
  w.int32(7);
  w.memberReference(3);
  w.float64(0.5);
  w.objectString(4, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  w.objectString(5, "");
  w.messageEnd();
  EXPECT_EQ(w.bytes(), file);
}

// ---- Round trips ----------------------------------------------------------------------------

TEST(NrbfRoundTrip, EveryKindSurvives) {
  const ClassObject g = sampleGraph();
  auto r = readClassObject(writeClassObject(g));
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(r.value(), g);
  EXPECT_EQ(writeClassObject(r.value()), writeClassObject(g));
}

TEST(NrbfRoundTrip, ExtremeNumbersKeepTheirBits) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  // Quiet NaNs with marked low bits, so that a conversion which replaced them by a standard NaN
  // would be noticed.
  const float nanF = std::bit_cast<float>(0x7FC01234u);
  const double nanD = std::bit_cast<double>(0xFFF8000000ABCDEFull);
  g.members = {{"i0", std::numeric_limits<std::int32_t>::min()}, {"i1", std::numeric_limits<std::int32_t>::max()},
               {"l0", std::numeric_limits<std::int64_t>::min()}, {"l1", std::numeric_limits<std::int64_t>::max()},
               {"f0", -0.0f},
               {"f1", std::numeric_limits<float>::infinity()},
               {"f2", std::numeric_limits<float>::denorm_min()},
               {"f3", nanF},
               {"d0", -std::numeric_limits<double>::infinity()},
               {"d1", nanD},
               {"d2", std::numeric_limits<double>::max()}};
  const Bytes b = writeClassObject(g);
  auto r = readClassObject(b);
  ASSERT_TRUE(r) << r.error().describe();
  // The graphs cannot be compared with ==, because a NaN is unequal to itself and -0.0 equals 0.0.
  // The telling values are compared as bits, and writing the result again covers the rest.
  const auto& m = r.value().members;
  EXPECT_EQ(std::get<std::int32_t>(m[0].value), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(std::get<std::int64_t>(m[3].value), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(m[4].value)), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(m[7].value)), 0x7FC01234u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(m[9].value)), 0xFFF8000000ABCDEFull);
  EXPECT_EQ(writeClassObject(r.value()), b);
}

TEST(NrbfRoundTrip, LongStringsAndZeroMembers) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "Empty";
  auto r = readClassObject(writeClassObject(g));
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(r.value(), g);

  // Lengths of 200 and 130 need a two-byte prefix and 20000, being over 16383, one of three bytes,
  // so both sides are tried beyond single-byte lengths.
  g.className = std::string(200, 'c');
  g.members = {{std::string(130, 'n'), StringValue{std::string(20000, 's')}}};
  r = readClassObject(writeClassObject(g));
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(r.value(), g);
}

TEST(NrbfRoundTrip, ReferencesResolveToTheEarlierString) {
  Writer w;
  w.header(1);
  w.library(2, "L");
  const MemberInfo infos[] = {{"a", MemberKind::String}, {"b", MemberKind::String}};
  w.classWithMembersAndTypes(1, "C", infos, 2);
  // Id 9 leaves a gap after the library's 2: the reader takes any free positive id, not just the
  // next one.
  w.objectString(9, "shared");
  w.memberReference(9);
  w.messageEnd();
  auto r = readClassObject(w.bytes());
  ASSERT_TRUE(r) << r.error().describe();
  EXPECT_EQ(std::get<StringValue>(r.value().members[1].value), StringValue{"shared"});
}

// ---- Damaged input --------------------------------------------------------------------------

TEST(NrbfReader, EveryTruncationIsRefused) {
  for (const Bytes& full : {minimalGraph(), writeClassObject(sampleGraph()), readFixture("nrbf/WithStrings.bin")}) {
    // The whole graph must be accepted first, otherwise the refusals below would prove nothing
    // about the cut.
    ASSERT_TRUE(readClassObject(full));
    for (std::size_t n = 0; n < full.size(); ++n) {
      Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      auto r = readClassObject(cut);
      ASSERT_FALSE(r) << "accepted a prefix of " << n << " bytes";
      // An error may point at the end of the data that is left, but not beyond it.
      EXPECT_LE(r.error().offset, n);
    }
  }
}

TEST(NrbfReader, EmptyInputNamesTheHeader) {
  auto r = readClassObject(Bytes{});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().describe(), "nrbf: at byte 0: truncated: serialization header needs 1 byte(s), 0 left");
}

TEST(NrbfReader, WrongRecordTypesAreRefused) {
  Bytes b = minimalGraph();
  // Every case starts from a fresh graph, so that exactly one byte is wrong and the message can
  // only be about that one.
  b[0] = 12;
  EXPECT_EQ(errorOf(b),
            "serialization header: expected record type 0 (SerializedStreamHeader), found 12 (BinaryLibrary)");
  b = minimalGraph();
  b[17] = 5;
  EXPECT_EQ(errorOf(b), "library record: expected record type 12 (BinaryLibrary), found 5 (ClassWithMembersAndTypes)");
  b = minimalGraph();
  b[24] = 4;  // a system class is not what the formatter writes for a user class
  EXPECT_EQ(errorOf(b),
            "class record: expected record type 5 (ClassWithMembersAndTypes), found 4 (SystemClassWithMembersAndTypes)");
  b = minimalGraph();
  b[24] = 3;
  EXPECT_EQ(errorOf(b), "class record: expected record type 5 (ClassWithMembersAndTypes), found 3 (ClassWithMembers)");
  b = minimalGraph();
  b[47] = 10;
  EXPECT_EQ(errorOf(b), "message end: expected record type 11 (MessageEnd), found 10 (ObjectNull)");
  b = minimalGraph();
  b[47] = 200;
  EXPECT_EQ(errorOf(b), "message end: expected record type 11 (MessageEnd), found 200 (unknown)");
}

TEST(NrbfReader, UnsupportedMemberTypesAreRefused) {
  for (std::uint8_t bt = 2; bt <= 8; ++bt) {
    Bytes b = minimalGraph();
    // Types 0 and 1, primitive and string, are the two the reader knows. The offset must be that
    // of the type byte itself, not of what follows it.
    b[37] = bt;
    auto r = readClassObject(b);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().offset, 37u);
    EXPECT_NE(r.error().message.find("member 0: binary type " + std::to_string(bt)), std::string::npos)
        << r.error().message;
  }
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int pt = 0; pt < 256; ++pt) {
    // These are the codes of the five supported kinds that are not strings. Code 8 leaves the
    // graph as it was, and 11 would read the same four value bytes as a float, so they cannot be
    // expected to fail here.
    if (pt == 1 || pt == 6 || pt == 8 || pt == 9 || pt == 11) continue;
    Bytes b = minimalGraph();
    b[38] = static_cast<std::uint8_t>(pt);
    auto r = readClassObject(b);
    ASSERT_FALSE(r) << "accepted primitive type " << pt;
    EXPECT_EQ(r.error().offset, 38u);
  }
  Bytes b = minimalGraph();
  b[38] = 7;
  EXPECT_EQ(errorOf(b), "member 0: primitive type 7 (Int16) is not supported");
}

TEST(NrbfReader, HeaderFieldsAreChecked) {
  Bytes b = minimalGraph();
  // Changes the low byte of FF FF FF FF, which makes -1 into -2.
  b[5] = 0xFE;
  EXPECT_EQ(errorOf(b), "header id must be -1, found -2");
  b = minimalGraph();
  b[9] = 2;
  EXPECT_EQ(errorOf(b), "major version must be 1, found 2");
  b = minimalGraph();
  b[13] = 1;
  EXPECT_EQ(errorOf(b), "minor version must be 0, found 1");
  b = minimalGraph();
  b[1] = 0;
  EXPECT_EQ(errorOf(b), "header root id must be positive, found 0");
  b = minimalGraph();
  // A root id of 3 is valid in itself; the mismatch shows only once the class record gives its own
  // id.
  b[1] = 3;
  EXPECT_EQ(errorOf(b), "class object id 1 is not the header's root id 3");
}

TEST(NrbfReader, IdsAreChecked) {
  Bytes b = minimalGraph();
  b[18] = 1;
  EXPECT_EQ(errorOf(b), "library id 1 is the root object's id");
  b = minimalGraph();
  // Sets the top byte of the id 2, giving 0x80000002, which is -2147483646 as a signed number.
  b[21] = 0x80;
  EXPECT_EQ(errorOf(b), "library id must be positive, found -2147483646");
  b = minimalGraph();
  b[39] = 3;
  EXPECT_EQ(errorOf(b), "class refers to library 3, but the declared library is 2");
}

TEST(NrbfReader, TrailingBytesAreRefused) {
  Bytes b = minimalGraph();
  b.push_back(0);
  auto r = readClassObject(b);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().describe(), "nrbf: at byte 48: 1 trailing byte(s) after the message end");
  // Another message end byte is no more welcome than a zero: nothing may follow the first.
  b.push_back(11);
  EXPECT_EQ(errorOf(b), "2 trailing byte(s) after the message end");
}

TEST(NrbfReader, HugeLengthsAreRefusedWithoutAllocating) {
  // The library name claims 2^31-1 bytes.
  Bytes b = minimalGraph();
  // Swaps the one-byte prefix for five bytes: four times seven one bits, then 7 << 28, together
  // 2^31-1. The error is reported at the start of the prefix.
  b.erase(b.begin() + 22);
  const Bytes prefix = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
  b.insert(b.begin() + 22, prefix.begin(), prefix.end());
  auto r = readClassObject(b);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().offset, 22u);
  EXPECT_NE(r.error().message.find("library name: length 2147483647 exceeds"), std::string::npos) << r.error().message;

  // A length over 2^31-1, and a sixth prefix byte.
  b[26] = 0x08;
  // Byte 26 is the fifth of the prefix and counts from bit 28, so 8 << 28 is 2^31, one more than
  // allowed.
  EXPECT_NE(errorOf(b).find("length prefix exceeds 2^31-1"), std::string::npos);
  b[26] = 0x87;
  EXPECT_NE(errorOf(b).find("length prefix exceeds 2^31-1"), std::string::npos);

  // A member count of 2^31-1 and a negative one.
  b = minimalGraph();
  // Bytes 31 to 34 hold the count, lowest first. With 0x7F on top it is the largest Int32, and
  // with 0xFF it becomes -1.
  b[31] = b[32] = b[33] = 0xFF;
  b[34] = 0x7F;
  EXPECT_NE(errorOf(b).find("member count 2147483647 exceeds"), std::string::npos) << errorOf(b);
  b[34] = 0xFF;
  EXPECT_EQ(errorOf(b), "member count is negative (-1)");
}

TEST(NrbfReader, StringEncodingIsChecked) {
  // Non-shortest length prefix: 1 written as 0x81 0x00.
  Bytes b = minimalGraph();
  b[22] = 0x81;
  b.insert(b.begin() + 23, 0x00);
  EXPECT_EQ(errorOf(b), "library name: length prefix is not in its shortest form");
  // Invalid UTF-8 bytes in names.
  for (std::uint8_t bad : {0x80, 0xC0, 0xFF, 0xED}) {
    b = minimalGraph();
    // The name is this one byte: a lone continuation byte, two values that never occur in UTF-8,
    // or a lead byte with nothing after it.
    b[23] = bad;
    EXPECT_EQ(errorOf(b), "library name: not valid UTF-8") << int(bad);
  }
  // An encoded surrogate, an overlong slash and a code point above U+10FFFF.
  for (const Bytes& seq : {Bytes{0xED, 0xA0, 0x80}, Bytes{0xC0, 0xAF}, Bytes{0xF4, 0x90, 0x80, 0x80}}) {
    ClassObject g;
    g.libraryName = "L";
    g.className = std::string(seq.begin(), seq.end());
    // The writer puts the text out as it is given, so the refusal comes from the reader. The three
    // sequences would decode to U+D800, to '/' in two bytes and to U+110000.
    EXPECT_EQ(errorOf(writeClassObject(g)), "class name: not valid UTF-8");
  }
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  // The first two of the three bytes of the euro sign, so the value ends in the middle of a
  // character.
  g.members = {{"s", StringValue{std::string("\xE2\x82", 2)}}};
  EXPECT_EQ(errorOf(writeClassObject(g)), "value of member 0: not valid UTF-8");
}

TEST(NrbfReader, NamesAreCheckedForEmptinessAndRepetition) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  g.members = {{"a", true}, {"a", false}};
  // The writer does not object to repeated or empty names either. The index in the message is that
  // of the second occurrence.
  EXPECT_EQ(errorOf(writeClassObject(g)), "the name of member 1 occurs twice");
  g.members = {{"", true}};
  EXPECT_EQ(errorOf(writeClassObject(g)), "member 0 has an empty name");
  g.members.clear();
  g.className = "";
  EXPECT_EQ(errorOf(writeClassObject(g)), "class name is empty");
  g.className = "C";
  g.libraryName = "";
  EXPECT_EQ(errorOf(writeClassObject(g)), "library name is empty");
}

TEST(NrbfReader, BooleansMustBeZeroOrOne) {
  ClassObject g;
  g.libraryName = "L";
  g.className = "C";
  g.members = {{"b", true}};
  Bytes b = writeClassObject(g);
  // The last byte is the message end, so the only member's boolean is the one before it.
  b[b.size() - 2] = 2;
  EXPECT_EQ(errorOf(b), "value of member 0: boolean byte must be 0 or 1, found 2");
}

TEST(NrbfReader, StringValuesAreChecked) {
  // Builds a valid graph around two string members and leaves their value records to the caller.
  // Each caller writes two records, one per member, so that only their content can be at fault.
  auto graph = [](auto&& values) {
    Writer w;
    w.header(1);
    w.library(2, "L");
    const MemberInfo infos[] = {{"a", MemberKind::String}, {"b", MemberKind::String}};
    w.classWithMembersAndTypes(1, "C", infos, 2);
    values(w);
    w.messageEnd();
    return w.take();
  };
  // Strings, the class object and the library share one set of ids, so a string may reuse neither
  // an earlier string's id nor 1 nor 2.
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.objectString(3, "x");
              w.objectString(3, "y");
            })),
            "string object id 3 is already in use");
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.objectString(1, "x");
              w.objectNull();
            })),
            "string object id 1 is already in use");
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.objectString(2, "x");
              w.objectNull();
            })),
            "string object id 2 is already in use");
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.objectString(0, "x");
              w.objectNull();
            })),
            "string object id must be positive, found 0");
  // References may only point back at a string read before.
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.memberReference(4);
              w.objectString(4, "x");
            })),
            "member 0 refers to id 4, which is no string read before");
  // Id 1 exists and was read before, but it belongs to the class object and not to a string.
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.objectNull();
              w.memberReference(1);
            })),
            "member 1 refers to id 1, which is no string read before");
  // The Int32 starts with the byte 5, and where a value record is due the reader takes that byte
  // for a record type.
  EXPECT_EQ(errorOf(graph([](Writer& w) {
              w.int32(5);
              w.objectNull();
            })),
            "value of member 0: expected a string object, null or reference record, found 5 "
            "(ClassWithMembersAndTypes)");
}

TEST(NrbfReader, EverySingleByteChangeIsRefusedOrReadConsistently) {
  // Changing any byte of a valid graph either is refused or gives a graph that writes back to
  // exactly the changed bytes: the reader accepts only the one form the writer gives. (String
  // object ids are the one freedom: the writer numbers them afresh, so with strings the written
  // graph is only checked to read back the same.)
  ClassObject noStrings = sampleGraph();
  // Keeps the five members ahead of the strings; the graph then has no string ids and must come
  // back byte for byte.
  noStrings.members.resize(5);
  for (const ClassObject& g : {noStrings, sampleGraph()}) {
    const Bytes base = writeClassObject(g);
    const bool exact = g.members.size() == 5;
    for (std::size_t i = 0; i < base.size(); ++i) {
      for (std::uint8_t x : {0x01, 0x80, 0xFF}) {
        Bytes b = base;
        // Flips the lowest bit, the highest bit or all eight. None of the masks is zero, so the
        // byte always changes.
        b[i] ^= x;
        auto r = readClassObject(b);
        if (!r) continue;
        const Bytes again = writeClassObject(r.value());
        // With strings the bytes may differ: an id of 3 changed to 131 is accepted, but is written
        // back as 3.
        if (exact) {
          EXPECT_EQ(again, b) << "byte " << i;
        }
        auto r2 = readClassObject(again);
        ASSERT_TRUE(r2) << r2.error().describe();
        // The graph written again has the writer's own numbering, so from here on another round
        // must change nothing.
        EXPECT_EQ(writeClassObject(r2.value()), again) << "byte " << i;
      }
    }
  }
}

// ---- Layout ---------------------------------------------------------------------------------

TEST(NrbfLayout, ReportsTheFirstDifference) {
  const ClassObject g = sampleGraph();
  // The layout is taken from the graph itself, so the two agree to begin with and each later
  // mismatch comes from the one change made to a copy.
  ClassLayout l{g.libraryName, g.className, {}};
  for (const auto& m : g.members) l.members.push_back({m.name, kindOf(m.value)});
  EXPECT_FALSE(checkLayout(g, l).has_value());

  auto differ = [&](auto change) {
    ClassLayout c = l;
    change(c);
    auto e = checkLayout(g, c);
    return e ? e->describe() : std::string("<same>");
  };
  EXPECT_EQ(differ([](ClassLayout& c) { c.className = "X"; }), "nrbf: the class is not the expected 'X'");
  EXPECT_EQ(differ([](ClassLayout& c) { c.libraryName = "Y"; }),
            "nrbf: the library is not the expected 'Y'");
  EXPECT_EQ(differ([](ClassLayout& c) { c.members.pop_back(); }),
            "nrbf: the class has 8 members, expected 7");
  // Members 0 and 1 are both out of place after the swap, and the lower index is reported, with
  // the name the layout expects there.
  EXPECT_EQ(differ([](ClassLayout& c) { std::swap(c.members[0], c.members[1]); }),
            "nrbf: member 0 is not named '<I>k__BackingField'");
  EXPECT_EQ(differ([](ClassLayout& c) { c.members[2].kind = MemberKind::Int32; }),
            "nrbf: member 2 ('<L>k__BackingField') is of type Int64, expected Int32");
}

TEST(NrbfFormat, BackingFieldName) {
  EXPECT_EQ(backingFieldName("Sound"), "<Sound>k__BackingField");
  // 10 letters, the two angle brackets and the 15 characters of k__BackingField make 27.
  EXPECT_EQ(backingFieldName("OnlineTime").size(), 27u);
}
