/*
 * Checks the conversion between JSON value trees and XML text in both directions. Trees are built
 * from JSON text with json, turned into XML by writeXml, usually through xmlOf, and read back with
 * readXml. An element without a type attribute is a text, and the other kinds carry one, so the
 * tree can be rebuilt exactly. The writer refuses a tree that the reader could not restore, and
 * the refusals on both sides are checked by part of their message.
 */
#include "engine/serial/xml_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/serial/json_text.hpp"
#include "engine/serial/json_value.hpp"

using namespace eng::serial;

namespace {

JsonValue json(const std::string& text) {
  JsonValue v;
  std::string error;
  EXPECT_TRUE(parseJson(text, v, error)) << error;
  return v;
}

// The default root name is the one the round-trip test expects readXml to hand back.
std::string xmlOf(const std::string& jsonText, const char* root = "Rec") {
  std::string out, error;
  EXPECT_TRUE(writeXml(json(jsonText), root, out, error)) << error;
  return out;
}

}  // namespace

TEST(XmlText, WritesOneElementPerValueIndentedUnderTheRecordsName) {
  // <Empty /> without a type is an empty text, which is why null and the empty array must state
  // theirs. "$id" cannot be an element name, so it moves into the name attribute of a <member>
  // element. No line break follows the last tag.
  EXPECT_EQ(xmlOf(R"({"Score":30,"Tenth":0.1,"On":true,"Name":"a<b>&c","Empty":"","None":null,)"
                  R"("List":[1,"x"],"Nothing":[],"Sub":{"K":-2},"$id":"1"})"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Rec>\n"
            "  <Score type=\"number\">30</Score>\n"
            "  <Tenth type=\"number\">0.1</Tenth>\n"
            "  <On type=\"boolean\">true</On>\n"
            "  <Name>a&lt;b&gt;&amp;c</Name>\n"
            "  <Empty />\n"
            "  <None type=\"null\" />\n"
            "  <List type=\"array\">\n"
            "    <item type=\"number\">1</item>\n"
            "    <item>x</item>\n"
            "  </List>\n"
            "  <Nothing type=\"array\" />\n"
            "  <Sub type=\"object\">\n"
            "    <K type=\"number\">-2</K>\n"
            "  </Sub>\n"
            "  <member name=\"$id\">1</member>\n"
            "</Rec>");
  EXPECT_EQ(xmlOf("{}"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Rec />");
}

TEST(XmlText, ReadsBackExactlyTheTreeItWrote) {
  // B and C are the smallest signed and largest unsigned 64-bit integers, and 1.0 must not come
  // back as the integer 1. An XML parser turns a bare carriage return into a line feed, so \r
  // survives only if it is written escaped. "item" and "member" are also element names of the
  // format itself, and must still work as ordinary member names.
  const char* cases[] = {
      R"({})",
      R"({"A":1,"B":-9223372036854775808,"C":18446744073709551615,"D":1.0,"E":1E-05,"F":-2.5,"G":16777220.0})",
      R"({"T":"tab\tline\nreturn\r\nend","Q":"\"quoted\" 'single'","U":"caf\u00e9 \ud83c\udfb2","S":"  spaced  "})",
      R"({"$id":"1","$ref":"2","1st":1,"xmlish":2,"two words":3,"":4,"item":5,"member":6,"a.b-c_d":7})",
      R"({"L":[[],[[]],{},{"x":[null,true,false,""]}],"O":{"O":{"O":{}}}})",
      R"({"Dict":[{"Key":1,"Value":"one"},{"Key":2,"Value":null}],"Names":{"PayPal_g1":0.5}})",
  };
  for (const char* c : cases) {
    const std::string xml = xmlOf(c);
    JsonValue back;
    std::string root, error;
    ASSERT_TRUE(readXml(xml, back, root, error)) << c << "\n" << error << "\n" << xml;
    EXPECT_EQ(root, "Rec");
    EXPECT_EQ(writeJsonValue(back), writeJsonValue(json(c))) << xml;
  }
}

TEST(XmlText, ReadsWhatAPersonMayWriteByHand) {
  JsonValue v;
  std::string root, error;
  // Covers what the writer does not produce: a comment, mixed line ends and tabs between elements,
  // and character references. &#x41; and &#66; are A and B, hence "xAB".
  ASSERT_TRUE(readXml("\xEF\xBB\xBF<!-- saved by hand -->\r\n<R><A type=\"number\">5</A>\r\n\t<B>x&#x41;&#66;</B></R>\n", v,
                      root, error))
      << error;
  EXPECT_EQ(writeJsonValue(v), R"({"A":5,"B":"xAB"})");
}

TEST(XmlText, RefusesDocumentsThatAreNotRecordsWithAReason) {
  struct Case {
    const char* xml;
    const char* reason;
  };
  // A leading blank, 0x10 and +1 are forms strtod would take, but a number element must hold a
  // JSON number. 1e400 has the right form yet exceeds the largest double, about 1.8e308. The last
  // case has the first byte of a two-byte UTF-8 sequence with no second byte.
  const Case cases[] = {
      {"", "not well-formed"},
      {"<R><A>1</R>", "not well-formed"},
      {"<!DOCTYPE R [<!ENTITY e \"lol\">]><R>&e;</R>", "document type"},
      {"<R type=\"array\" />", "root element must be an object"},
      {"<R><A type=\"date\">1</A></R>", "unknown type \"date\""},
      {"<R><A kind=\"x\">1</A></R>", "unknown attribute \"kind\""},
      {"<R>loose<A>1</A></R>", "text beside the elements of <R>"},
      {"<R><L type=\"array\"><B>1</B></L></R>", "an array holds only <item> elements"},
      {"<R><A name=\"x\">1</A></R>", "only <member> elements take a name"},
      {"<R><A>text<B>1</B></A></R>", "a text value holds no elements"},
      {"<R><N type=\"number\"> 3</N></R>", "is not a number"},
      {"<R><N type=\"number\">0x10</N></R>", "is not a number"},
      {"<R><N type=\"number\">+1</N></R>", "is not a number"},
      {"<R><N type=\"number\" /></R>", "is not a number"},
      {"<R><N type=\"number\">1e400</N></R>", "is not a number"},
      {"<R><B type=\"boolean\">yes</B></R>", "a boolean is"},
      {"<R><Z type=\"null\">0</Z></R>", "a null value holds text"},
      {"<R><S>\xC3</S></R>", "not well-formed"},
  };
  for (const auto& c : cases) {
    JsonValue v;
    std::string root, error;
    EXPECT_FALSE(readXml(c.xml, v, root, error)) << c.xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.xml << " -> " << error;
  }
}

TEST(XmlText, ReasonsNeverQuoteASavedValue) {
  struct Case {
    const char* xml;
    const char* reason;
  };
  // Element, attribute and type names may be quoted in a reason, but element text may not. As in
  // JSON, the offset counts the bytes before the fault: <R><Email> is 10 and ann.private 11,
  // giving 21.
  const Case cases[] = {
      {"<R><Email>ann.private@exa", "not well-formed XML at byte 25 (line 1)"},
      {"<R><Email>ann.private\xFF@example.com</Email></R>", "not well-formed XML at byte 21 (line 1)"},
      {"<R><N type=\"number\">ann.private</N></R>", "the text of a number element is not a number"},
  };
  for (const auto& c : cases) {
    JsonValue v;
    std::string root, error;
    EXPECT_FALSE(readXml(c.xml, v, root, error)) << c.xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.xml << " -> " << error;
    for (const char* part : {"ann", "private", "exa"}) EXPECT_EQ(error.find(part), std::string::npos) << error;
  }
}

TEST(XmlText, RefusesNestingDeeperThanTheRecordReaderWould) {
  std::string deep = "<R>";
  for (std::size_t i = 0; i < kMaxJsonDepth + 1; ++i) deep += "<a type=\"object\">";
  // Each element is closed again so that the document is well-formed and depth is the only thing
  // left to refuse.
  for (std::size_t i = 0; i < kMaxJsonDepth + 1; ++i) deep += "</a>";
  deep += "</R>";
  JsonValue v;
  std::string root, error;
  EXPECT_FALSE(readXml(deep, v, root, error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST(XmlText, WritesNothingItCouldNotReadBack) {
  struct Case {
    const char* json;
    const char* root;
    const char* reason;
  };
  // XML 1.0 has no way to write U+0007 or U+0001, not even as a character reference. The array is
  // refused because readXml accepts only an object as root.
  const Case cases[] = {
      {R"({"A":"bell\u0007"})", "Rec", "a text holds a character"},
      {R"({"A\u0001":1})", "Rec", "a member name holds a character"},
      {R"([1,2])", "Rec", "only an object"},
      {R"({})", "game::Rec", "cannot name an XML element"},
      {R"({})", "xmlRec", "cannot name an XML element"},
  };
  for (const auto& c : cases) {
    // The preset text shows that out is left alone when writing fails.
    std::string out = "untouched", error;
    EXPECT_FALSE(writeXml(json(c.json), c.root, out, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(out, "untouched");
  }
  JsonValue infinite = json(R"({"F":1.5})");
  // JSON text cannot express infinity, so a finite float is parsed first to get a value of the
  // right kind, and its number is then replaced in the tree.
  infinite.members[0].value.number = std::numeric_limits<double>::infinity();
  std::string out, error;
  EXPECT_FALSE(writeXml(infinite, "Rec", out, error));
  EXPECT_NE(error.find("not finite"), std::string::npos) << error;
}

// Names starting with "xml" in any letter case are refused, while "Xm" is too short to match. The
// rule is narrower than XML's own, which would allow the accented letter. A member whose name
// fails here is still written, as a <member> element, but a root name that fails is an error.
TEST(XmlText, PlainNamesAreTheOnesAnElementCanCarry) {
  for (const char* yes : {"Score", "_x", "a1", "a.b-c", "UUID", "Xm"}) EXPECT_TRUE(isPlainXmlName(yes)) << yes;
  for (const char* no : {"", "1a", "-a", ".a", "xml", "XMLish", "a b", "a:b", "$id", "caf\xC3\xA9"})
    EXPECT_FALSE(isPlainXmlName(no)) << no;
}
