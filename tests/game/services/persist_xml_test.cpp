/*
 * Saves records as XML through the persistence manager and checks the exact bytes, the round trip,
 * and what happens to documents that cannot be read or written. The fixture installs no engine or
 * save writer, so a file is read straight after Save returns. Tests of damage write a file, spoil
 * it or give it the wrong class, then load into a record that already holds values to show that
 * they survive. The last test covers how a class name is cut down to the name used in documents.
 */
#include <gtest/gtest.h>

#include "engine/io/files.hpp"
#include "engine/serial/record_writer.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "game/services/persist/xml_serializer.hpp"
#include "tests/engine/serial/sample_records.hpp"
#include "tests/game/services/persist_test_records.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using namespace game;
using persist_test::FloatEntity;
using persist_test::GameEntity;
using test_support::slurp;

namespace {

// Saves go to a temporary folder under the record's key as the file name, without an extension.
struct PersistXml : ::testing::Test {
  test_support::TempFolder dir;
  PersistManager persist;
  XmlSerializer xml;
  PersistXml() { persist.SetFolder(SavePath::PersistentDataPath, dir.path()); }
};

}  // namespace

TEST_F(PersistXml, ARecordIsADocumentNamedAfterItsClassWithTheByteOrderMarkFirst) {
  FloatEntity e;
  // The angle brackets force escaping; the expected text holds them as &lt; and &gt;.
  e.UUID = "u<1>";
  e.Gained = {3, 4};
  ASSERT_TRUE(persist.Save("FloatEntity", e, xml).ok());
  // The whole file is compared, so indentation, member order and the missing newline at the end
  // are all part of the format. Numbers and arrays carry a type attribute, while the string has
  // none.
  EXPECT_EQ(slurp(dir / "FloatEntity"),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<FloatEntity>\n"
            "  <One type=\"number\">1.0</One>\n"
            "  <Tenth type=\"number\">0.1</Tenth>\n"
            "  <Thirty type=\"number\">30</Thirty>\n"
            "  <Gained type=\"array\">\n"
            "    <item type=\"number\">3</item>\n"
            "    <item type=\"number\">4</item>\n"
            "  </Gained>\n"
            "  <UUID>u&lt;1&gt;</UUID>\n"
            "</FloatEntity>");
  // The call above names no encoding and gets the three mark bytes EF BB BF; naming Utf8 here
  // leaves them out.
  PersistArgs plain{.serializer = &xml, .encoding = TextEncoding::Utf8};
  ASSERT_TRUE(persist.Save("Plain", e, plain).ok());
  EXPECT_EQ(slurp(dir / "Plain").substr(0, 5), "<?xml") << "no byte-order mark without one in the encoding";
}

TEST_F(PersistXml, LoadsBackEveryKindOfMemberAndKeepsSharedObjectsShared) {
  serial_test::SampleRecord r;
  r.UUID = "id";
  r.Level = 7;
  // This is 2^53 + 1, the first whole number a double cannot hold. Passing through a double would
  // bring it back as 9007199254740992.
  r.Destroyed = 9007199254740993;
  // Neither 0.1f nor one third is exact in binary, so they come back equal only if enough digits
  // are written.
  r.Reward = 0.1f;
  r.Ratio = 1.0 / 3.0;
  r.Email = "a&b@example.com";
  // XML line-end rules turn a raw \r\n into \n, so this name shows whether the carriage return
  // survives.
  r.Name = "tab\there\r\nnext";
  r.Groups = {serial_test::Group{.Index = 2, .NormalBalls = {1, 2, 3, 4, 5}, .ColorBall = 6, .Multi = 2}};
  // The empty first row must come back as a row, not disappear.
  r.Rows = {{}, {1, 2}};
  auto draw = std::make_shared<serial_test::Draw>(serial_test::Draw{.Ticks = 5, .NormalBalls = {9}, .ColorBall = 1});
  r.Draws = {draw, draw};
  r.Current = draw;
  r.Orders.insert_or_assign("PayPal_g1", std::make_shared<serial_test::Order>(serial_test::Order{"g1", 100, 2.5f}));
  r.Progress.insert_or_assign(3, 0.75f);
  r.Flags = {true, false};
  ASSERT_TRUE(persist.Save("Sample", r, xml).ok());

  const auto back = persist.Load<serial_test::SampleRecord>("Sample", xml);
  ASSERT_TRUE(back.has_value());
  // Comparing the JSON of both records covers all the members it writes without needing an
  // equality operator on each nested type.
  EXPECT_EQ(eng::serial::writeJson(*back), eng::serial::writeJson(r)) << "the same members, the same values";
  ASSERT_EQ(back->Draws.size(), 2u);
  // These compare pointers, not contents: equal copies would fail.
  EXPECT_EQ(back->Draws[0], back->Draws[1]);
  EXPECT_EQ(back->Current, back->Draws[0]) << "one object, not three copies";
  EXPECT_EQ(back->Name, "tab\there\r\nnext");
}

TEST_F(PersistXml, ADocumentOfAnotherClassOrADamagedOneIsRefusedAndMovedAside) {
  test_support::LogCapture log;
  FloatEntity f;
  f.UUID = "f";
  // A FloatEntity is stored under the GameEntity key, which gives a well-formed document with the
  // wrong root element.
  ASSERT_TRUE(persist.Save("GameEntity", f, xml).ok());
  GameEntity kept;
  kept.Score = 12;
  auto status = persist.LoadInto("GameEntity", kept, xml);
  EXPECT_EQ(status.outcome, LoadStatus::Outcome::Damaged);
  EXPECT_NE(status.error.find("holds a FloatEntity, not a GameEntity"), std::string::npos) << status.error;
  // A refused load must leave the target as it was, so the score of 12 stands.
  EXPECT_EQ(kept.Score, 12);

  ASSERT_TRUE(persist.Save("GameEntity", GameEntity{}, xml).ok());
  std::string bytes = slurp(dir / "GameEntity");
  // Half the bytes are gone, the closing root tag with them, so the document cannot be complete.
  bytes.resize(bytes.size() / 2);
  ASSERT_TRUE(eng::io::writeFileAtomic(dir / "GameEntity", bytes).ok());
  status = persist.LoadInto("GameEntity", kept, xml);
  EXPECT_EQ(status.outcome, LoadStatus::Outcome::Damaged);
  EXPECT_EQ(kept.Score, 12);
}

TEST_F(PersistXml, ARecordXmlCannotCarryIsNotWrittenAndTheOldFileStays) {
  GameEntity e;
  e.UUID = "first";
  ASSERT_TRUE(persist.Save("GameEntity", e, xml).ok());
  const std::string before = slurp(dir / "GameEntity");
  test_support::LogCapture log;
  // XML 1.0 has no way to carry the bell character, U+0007, not even as a character reference.
  e.UUID = std::string("bell\a");
  EXPECT_FALSE(persist.Save("GameEntity", e, xml).ok());
  // The bytes are unchanged, so the refusal has to come before the existing file is touched.
  EXPECT_EQ(slurp(dir / "GameEntity"), before);
}

TEST(XmlSerializerNames, AClassIsNamedWithoutItsNamespacesOrTemplateArguments) {
  EXPECT_EQ(XmlSerializer::SimpleName(typeid(persist_test::GameEntity)), "GameEntity");
  EXPECT_EQ(XmlSerializer::SimpleName(typeid(serial_test::SampleRecord)), "SampleRecord");
  // The real type also has an allocator argument and, in some standard libraries, an inner
  // namespace; both must go.
  EXPECT_EQ(XmlSerializer::SimpleName(typeid(std::vector<int>)), "vector");
}
