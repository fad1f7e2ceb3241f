/*
 * Turns a JSON value tree into indented XML and back. Member names become tags where they can, and
 * a type attribute records the kind, with text as the unmarked default. Writing recurses through
 * the tree into one string. Reading runs expat over the whole text: an opening tag pushes a frame
 * on a stack, character data gathers in the top frame, and the closing tag converts that frame and
 * hands it to its parent. The first refusal stops the parse, and a result is handed over only on
 * success.
 */
#include "engine/serial/xml_text.hpp"

#include <expat.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/serial/json_text.hpp"

namespace eng::serial {
namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
// Carries a member whose name cannot be a tag: "a b" becomes a member element with name="a b", and
// the reader takes the name from that attribute.
constexpr const char* kMemberElement = "member";
constexpr const char* kItemElement = "item";

// ------------------------------------------------------------------ writing

// Appends the text escaped for element content (or, with `attribute`, for a double-quoted
// attribute value); false when it holds invalid UTF-8 or a character that XML 1.0 has no form for.
bool appendEscaped(std::string& out, std::string_view text, bool attribute) {
  // Unsigned bytes keep the range tests below right where char is signed. On false, out may
  // already hold part of the text.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        // A reader turns a raw carriage return into a line feed, and raw white space in an
        // attribute into spaces: written as references, they come back as they were.
        case '\r': out += "&#xD;"; break;
        case '\t': out += attribute ? "&#x9;" : "\t"; break;
        case '\n': out += attribute ? "&#xA;" : "\n"; break;
        default:
          // The remaining control characters have no form in XML 1.0, not even as references.
          if (c < 0x20) return false;
          out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // The lead byte gives the length and the top bits, and each continuation byte adds six more.
    // E2 82 AC starts as 0x2, grows to 0x82 and ends as 0x20AC, the euro sign.
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C1 BF decodes to
    // 0x7F, below the 0x80 for two bytes, so this overlong form is refused, as are surrogates.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
      return false;
    out.append(text.substr(i, len));
    i += len;
  }
  return true;
}

class XmlWriter {
 public:
  // Leaves the start tag open until the value is looked at, because null, an empty text and an
  // empty container self-close. After false, out_ holds a partial document that must not be used.
  bool element(std::string_view name, const JsonValue& v, int depth, std::string& error) {
    indent(depth);
    out_ += '<';
    const bool plain = isPlainXmlName(name);
    if (plain) {
      out_ += name;
    } else {
      out_ += kMemberElement;
      out_ += " name=\"";
      if (!appendEscaped(out_, name, true)) return refuse("a member name holds a character that XML cannot carry", error);
      out_ += '"';
    }
    const std::string_view tag = plain ? name : std::string_view(kMemberElement);
    const char* type = typeOf(v.kind);
    if (type) {
      out_ += " type=\"";
      out_ += type;
      out_ += '"';
    }
    std::string content;
    switch (v.kind) {
      case JsonValue::Kind::Null: return selfClose();
      case JsonValue::Kind::Boolean: content = v.boolean ? "true" : "false"; break;
      case JsonValue::Kind::Integer:
      case JsonValue::Kind::Unsigned: content = writeJsonValue(v); break;
      case JsonValue::Kind::Float:
        // The record writer keeps NaN and the infinities as texts; a number element has no form for them.
        if (!std::isfinite(v.number)) return refuse("a number is not finite", error);
        content = writeJsonValue(v);
        break;
      case JsonValue::Kind::String:
        // With no type attribute, an empty element reads back as an empty text; null stays
        // distinct through type="null".
        if (v.text.empty()) return selfClose();
        if (!appendEscaped(content, v.text, false)) return refuse("a text holds a character that XML cannot carry", error);
        break;
      case JsonValue::Kind::Array:
      case JsonValue::Kind::Object: return children(tag, v, depth, error);
    }
    // No white space may go between the tags and this content: the reader would keep it as part of
    // a text and refuse it in a number or boolean.
    out_ += '>';
    out_ += content;
    close(tag);
    return true;
  }

  // Bypasses element() because the root carries no type attribute; the reader takes an unmarked
  // root as an object. For {"A":1} named R, the output is the declaration, R, A indented by two
  // spaces, and the closing R, with no line break at the end.
  bool root(std::string_view name, const JsonValue& v, std::string& error) {
    out_ = kDeclaration;
    out_ += '\n';
    out_ += '<';
    out_ += name;
    return children(name, v, 0, error);
  }

  std::string take() { return std::move(out_); }

 private:
  // These names must match those that declare() accepts. The three number kinds share one name, so
  // the reader has parseJson work out the kind again from the digits. A null pointer means no
  // attribute, which reads as text.
  static const char* typeOf(JsonValue::Kind kind) {
    switch (kind) {
      case JsonValue::Kind::Null: return "null";
      case JsonValue::Kind::Boolean: return "boolean";
      case JsonValue::Kind::Integer:
      case JsonValue::Kind::Unsigned:
      case JsonValue::Kind::Float: return "number";
      case JsonValue::Kind::String: return nullptr;
      case JsonValue::Kind::Array: return "array";
      case JsonValue::Kind::Object: return "object";
    }
    return nullptr;
  }

  // The open tag is written up to its attributes.
  bool children(std::string_view tag, const JsonValue& v, int depth, std::string& error) {
    const bool array = v.kind == JsonValue::Kind::Array;
    if (array ? v.items.empty() : v.members.empty()) return selfClose();
    out_ += '>';
    if (array) {
      for (const auto& item : v.items)
        if (!element(kItemElement, item, depth + 1, error)) return false;
    } else {
      for (const auto& m : v.members)
        if (!element(m.name, m.value, depth + 1, error)) return false;
    }
    indent(depth);
    close(tag);
    return true;
  }

  bool selfClose() {
    out_ += " />";
    return true;
  }
  void close(std::string_view tag) {
    out_ += "</";
    out_ += tag;
    out_ += '>';
  }
  void indent(int depth) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
  }
  static bool refuse(const char* why, std::string& error) {
    error = why;
    return false;
  }

  std::string out_;
};

// ------------------------------------------------------------------ reading

enum class Declared { Text, Number, Boolean, Null, Array, Object };

// State of one open element. Text and children gather here first, and finish() sets the kind at
// the closing tag. The root keeps the default Object, since start() pushes it without calling
// declare().
struct Frame {
  JsonValue value;
  std::string name;  // the member name, in an object
  Declared declared = Declared::Object;
  std::string text;
};

// Serves a single read: the parser gets its final input in one call, and done_ is not reset. The
// parser holds this object's address as user data, so the object must not move while parsing.
class XmlReader {
 public:
  XmlReader() : parser_(XML_ParserCreate("UTF-8"), &XML_ParserFree) {
    if (!parser_) return;
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &XmlReader::onStart, &XmlReader::onEnd);
    XML_SetCharacterDataHandler(parser_.get(), &XmlReader::onText);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &XmlReader::onDoctype);
    XML_SetEntityDeclHandler(parser_.get(), &XmlReader::onEntity);
  }

  bool read(std::string_view text, JsonValue& out, std::string& rootName, std::string& error) {
    if (!parser_) return fail(error, "no XML parser could be made");
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return fail(error, "the text is too large");
    const auto status = XML_Parse(parser_.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
    // Checked before the status: after stop(), XML_Parse reports an error too, and its general
    // message would hide the specific reason.
    if (!error_.empty()) return fail(error, error_);
    if (status != XML_STATUS_OK)
      return fail(error, std::string("not well-formed XML at byte ") +
                             std::to_string(XML_GetCurrentByteIndex(parser_.get())) + " (line " +
                             std::to_string(XML_GetCurrentLineNumber(parser_.get())) + "): " +
                             XML_ErrorString(XML_GetErrorCode(parser_.get())));
    if (!done_) return fail(error, "the document has no root element");
    out = std::move(root_);
    rootName = std::move(rootName_);
    return true;
  }

 private:
  static XmlReader& self(void* data) { return *static_cast<XmlReader*>(data); }

  static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** atts) {
    self(data).start(name, atts);
  }
  static void XMLCALL onEnd(void* data, const XML_Char*) { self(data).end(); }
  static void XMLCALL onText(void* data, const XML_Char* s, int len) {
    auto& r = self(data);
    // expat may deliver one run of text in several calls, and s has no terminating zero, so the
    // pieces are appended by length.
    if (!r.stack_.empty()) r.stack_.back().text.append(s, static_cast<std::size_t>(len));
  }
  static void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    self(data).stop("a document type is not allowed");
  }
  static void XMLCALL onEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*) {
    self(data).stop("entity declarations are not allowed");
  }

  // Keeps the first reason. expat may still make some callbacks after XML_StopParser, so start()
  // and end() return at once when error_ is set.
  void stop(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    XML_StopParser(parser_.get(), XML_FALSE);
  }
  bool refuse(std::string why) {
    stop(std::move(why));
    return false;
  }

  void start(std::string_view element, const XML_Char** atts) {
    if (!error_.empty()) return;
    if (stack_.size() >= kMaxJsonDepth) return stop("the XML is nested too deeply");
    Frame f;
    // Views of expat's attribute strings, valid only during this callback; what must last is
    // copied into a std::string.
    std::string_view type, memberName;
    bool hasName = false;
    for (const XML_Char** a = atts; a && *a; a += 2) {
      const std::string_view key = a[0];
      if (key == "type") {
        type = a[1];
      } else if (key == "name") {
        memberName = a[1];
        hasName = true;
      } else {
        return stop("the element <" + std::string(element) + "> has an unknown attribute \"" + std::string(key) + "\"");
      }
    }
    if (stack_.empty()) {
      if (done_) return stop("the document has more than one root element");
      if (!type.empty() && type != "object") return stop("the root element must be an object");
      if (hasName) return stop("the root element takes no name");
      rootName_ = element;
      stack_.push_back(std::move(f));
      return;
    }
    Frame& parent = stack_.back();
    if (parent.declared != Declared::Array && parent.declared != Declared::Object)
      return stop("a " + std::string(typeName(parent.declared)) + " value holds no elements");
    // Text around children is checked piece by piece: the run before this child here, which is
    // then cleared, and the run after the last child in finish(). Indentation passes, other text
    // does not.
    if (!onlySpace(parent.text))
      return stop("text beside the elements of <" + elementOf(parent, stack_.size() == 1) + ">");
    parent.text.clear();
    if (parent.declared == Declared::Array) {
      if (element != kItemElement || hasName) return stop("an array holds only <item> elements");
    } else {
      // A member element with a name attribute takes that name, even an empty one; without the
      // attribute it is simply a member called "member". A name on another element is refused
      // next.
      f.name = (element == kMemberElement && hasName) ? std::string(memberName) : std::string(element);
      if (hasName && element != kMemberElement) return stop("only <member> elements take a name");
    }
    if (!declare(type, f.declared)) return stop("unknown type \"" + std::string(type) + "\"");
    stack_.push_back(std::move(f));
  }

  void end() {
    if (!error_.empty() || stack_.empty()) return;
    // The frame leaves the stack before finish() runs, so an empty stack, there and below, means
    // that this element is the root.
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    if (!finish(f)) return;
    if (stack_.empty()) {
      root_ = std::move(f.value);
      done_ = true;
      return;
    }
    Frame& parent = stack_.back();
    if (parent.declared == Declared::Array)
      parent.value.items.push_back(std::move(f.value));
    else
      parent.value.members.push_back({std::move(f.name), std::move(f.value)});
  }

  // Turns a closed element's text into its value; false (and stopped) when it does not read.
  bool finish(Frame& f) {
    JsonValue& v = f.value;
    switch (f.declared) {
      case Declared::Text:
        v.kind = JsonValue::Kind::String;
        v.text = std::move(f.text);
        return true;
      case Declared::Null:
        if (!f.text.empty()) return refuse("a null value holds text");
        v.kind = JsonValue::Kind::Null;
        return true;
      case Declared::Boolean:
        if (f.text != "true" && f.text != "false") return refuse("a boolean is \"true\" or \"false\"");
        v.kind = JsonValue::Kind::Boolean;
        v.boolean = f.text == "true";
        return true;
      case Declared::Number: {
        // The character test runs first because parseJson also takes other JSON values: it keeps
        // out true, quoted texts and arrays. The finite test keeps a text such as 1e999 from
        // giving an infinity.
        std::string why;
        // Only a bare JSON number reads as one: no spaces around it, nothing but its own characters.
        if (f.text.empty() || f.text.find_first_not_of("0123456789+-.eE") != std::string::npos ||
            !parseJson(f.text, v, why) || (v.kind == JsonValue::Kind::Float && !std::isfinite(v.number)))
          return refuse("the text of a number element is not a number");  // the text is a saved value: never quoted
        return true;
      }
      case Declared::Array:
      case Declared::Object:
        if (!onlySpace(f.text)) return refuse("text beside the elements of <" + elementOf(f, stack_.empty()) + ">");
        v.kind = f.declared == Declared::Array ? JsonValue::Kind::Array : JsonValue::Kind::Object;
        return true;
    }
    return false;
  }

  // An absent type and an empty one both mean text. Names match exactly, so "Number" is unknown.
  static bool declare(std::string_view type, Declared& out) {
    if (type.empty()) out = Declared::Text;
    else if (type == "number") out = Declared::Number;
    else if (type == "boolean") out = Declared::Boolean;
    else if (type == "null") out = Declared::Null;
    else if (type == "array") out = Declared::Array;
    else if (type == "object") out = Declared::Object;
    else return false;
    return true;
  }
  static const char* typeName(Declared d) {
    switch (d) {
      case Declared::Text: return "text";
      case Declared::Number: return "number";
      case Declared::Boolean: return "boolean";
      case Declared::Null: return "null";
      case Declared::Array: return "array";
      case Declared::Object: return "object";
    }
    return "?";
  }
  // The element a frame came from, for messages: the root when it is the outermost one.
  std::string elementOf(const Frame& f, bool outermost) const {
    if (outermost) return rootName_;
    return f.name.empty() ? std::string(kItemElement) : f.name;
  }
  static bool onlySpace(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }
  static bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
  }

  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser_;
  std::vector<Frame> stack_;
  JsonValue root_;
  std::string rootName_;
  std::string error_;
  bool done_ = false;
};

}  // namespace

// Narrower than XML's own rule: ASCII only, and no colon, which namespaces use. A member name that
// fails here is written through the member element instead, but a root name that fails is refused.
bool isPlainXmlName(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !digit(c) && c != '-' && c != '.') return false;
  // Setting bit 0x20 lowers an ASCII letter: X, 0x58, becomes x, 0x78. XML reserves names that
  // begin with xml in any case, so XmlData goes into a name attribute.
  auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  return !(name.size() >= 3 && lower(name[0]) == 'x' && lower(name[1]) == 'm' && lower(name[2]) == 'l');
}

bool writeXml(const JsonValue& root, std::string_view rootName, std::string& out, std::string& error) {
  if (root.kind != JsonValue::Kind::Object) {
    error = "only an object can be the root of an XML record";
    return false;
  }
  if (!isPlainXmlName(rootName)) {
    error = "\"" + std::string(rootName) + "\" cannot name an XML element";
    return false;
  }
  // The writer builds in its own buffer, so out keeps its old content on failure.
  XmlWriter w;
  if (!w.root(rootName, root, error)) return false;
  out = w.take();
  return true;
}

bool readXml(std::string_view text, JsonValue& out, std::string& rootName, std::string& error) {
  // Each call makes a new reader; out and rootName change only on success.
  return XmlReader().read(text, out, rootName, error);
}

}  // namespace eng::serial
