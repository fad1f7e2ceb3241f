/*
 * Decodes one binary object graph into a ClassObject and compares such an object with an expected
 * layout. readClassObject() runs readGraph() over a Parser, a cursor that moves forward through
 * the input and keeps the first error with its byte offset. readGraph() takes the records in one
 * fixed order: header, library, class description, member values, message end. Each step returns
 * false on failure, and that result travels straight up to readClassObject(), which then takes the
 * error out of the parser. checkLayout() is a separate step that the caller runs on the finished
 * object.
 */
#include "engine/serial/nrbf_reader.hpp"

#include <fmt/format.h>

#include <bit>
#include <unordered_map>
#include <unordered_set>

namespace eng::nrbf {

std::string ReadError::describe() const {
  if (offset == kNoOffset) return fmt::format("nrbf: {}", message);
  return fmt::format("nrbf: at byte {}: {}", offset, message);
}

namespace {

// True when the bytes are well-formed UTF-8: shortest forms only, no surrogates, at most U+10FFFF.
bool validUtf8(std::span<const std::uint8_t> s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::uint8_t b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
    // refused as an overlong form.
    std::uint32_t min = 0;
    if ((b & 0xE0) == 0xC0) len = 2, cp = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) len = 3, cp = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) len = 4, cp = b & 0x07, min = 0x10000;
    else return false;
    // Written as a subtraction because i is below the size here, so it cannot wrap; it also keeps
    // the loop below inside the span.
    if (s.size() - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const std::uint8_t c = s[i + k];
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The lead byte test lets F0 to F7 through, so the upper bound must be checked on the result:
    // F4 90 80 80 gives 0x110000 and is refused. ED A0 80 gives 0xD800, a surrogate, and is
    // refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Takes the raw byte, as it may be no known tag: 11 gives "11 (MessageEnd)", 18 gives "18
// (unknown)".
std::string recordName(std::uint8_t t) {
  return fmt::format("{} ({})", t, toString(static_cast<RecordType>(t)));
}

std::string_view binaryTypeName(std::uint8_t t) {
  switch (static_cast<BinaryType>(t)) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "unknown";
}

std::string_view primitiveTypeName(std::uint8_t t) {
  switch (static_cast<PrimitiveType>(t)) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  return "unknown";
}

// A bounds-checked cursor that records the first failure; every read after it fails too.
class Parser {
 public:
  // Keeps a view and no copy, so the input bytes must outlive the parser.
  explicit Parser(std::span<const std::uint8_t> in) : in_(in) {}

  std::size_t remaining() const { return in_.size() - pos_; }
  std::size_t offset() const { return pos_; }
  bool failed() const { return error_.has_value(); }
  // Call only after a failure: with no error recorded, the dereference is undefined behaviour.
  ReadError takeError() { return std::move(*error_); }

  // Returns false in every case, so a caller can write "return fail(...)". A later error never
  // replaces the first, which is the one nearest the cause.
  bool fail(std::size_t at, std::string message) {
    if (!error_) error_ = ReadError{std::move(message), at};
    return false;
  }

  // Checks without moving the cursor. Every read comes through here before it touches in_, which
  // keeps pos_ at or below the input size and remaining() from wrapping.
  bool need(std::size_t n, std::string_view what) {
    if (failed()) return false;
    // Compares with what is left instead of adding n to pos_, a sum that could overflow for a
    // large n.
    if (remaining() < n)
      return fail(pos_, fmt::format("truncated: {} needs {} byte(s), {} left", what, n, remaining()));
    return true;
  }

  bool u8(std::uint8_t& out, std::string_view what) {
    if (!need(1, what)) return false;
    out = in_[pos_++];
    return true;
  }

  // Assembles the value byte by byte, lowest first, so the result does not depend on the host's
  // byte order: 2A 01 00 00 gives 0x12A, which is 298. On failure neither the cursor nor `out`
  // changes.
  template <class U>
  bool unsignedLe(U& out, std::string_view what) {
    if (!need(sizeof(U), what)) return false;
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(in_[pos_ + i]) << (8 * i));
    pos_ += sizeof(U);
    out = v;
    return true;
  }

  bool i32(std::int32_t& out, std::string_view what) {
    std::uint32_t u = 0;
    if (!unsignedLe(u, what)) return false;
    // The bit pattern is kept as two's complement: FF FF FF FF becomes -1, the value the header id
    // must have.
    out = static_cast<std::int32_t>(u);
    return true;
  }
  bool i64(std::int64_t& out, std::string_view what) {
    std::uint64_t u = 0;
    if (!unsignedLe(u, what)) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  bool f32(float& out, std::string_view what) {
    std::uint32_t u = 0;
    if (!unsignedLe(u, what)) return false;
    // Reinterprets the bits instead of converting the number: the bytes 00 00 80 3F are
    // 0x3F800000, which is 1.0f.
    out = std::bit_cast<float>(u);
    return true;
  }
  bool f64(double& out, std::string_view what) {
    std::uint64_t u = 0;
    if (!unsignedLe(u, what)) return false;
    out = std::bit_cast<double>(u);
    return true;
  }

  bool boolean(bool& out, std::string_view what) {
    // The offset is saved first because u8() moves past the byte that the error has to point at.
    const std::size_t at = pos_;
    std::uint8_t b = 0;
    if (!u8(b, what)) return false;
    if (b > 1) return fail(at, fmt::format("{}: boolean byte must be 0 or 1, found {}", what, b));
    out = b == 1;
    return true;
  }

  // A length-prefixed UTF-8 string. The length is checked against the bytes left before
  // anything is allocated.
  bool lengthPrefixedString(std::string& out, std::string_view what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    // Each byte carries seven bits, lowest group first, and its top bit says that another follows.
    // AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The loop has no bound of its own; the check on
    // the fifth byte ends it.
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!u8(b, what)) return false;
      // Four bytes have filled 28 bits, so the fifth may add only three more. Any value above 7 is
      // refused, which also covers a set continuation bit and keeps the shift below from losing
      // bits.
      if (i == 4 && b > 0x07)
        return fail(at, fmt::format("{}: length prefix exceeds 2^31-1 or is longer than 5 bytes", what));
      // A final zero group adds nothing: 80 00 would be a second spelling of length 0. A single 00
      // as the first byte is the normal empty string and passes.
      if (i > 0 && b == 0) return fail(at, fmt::format("{}: length prefix is not in its shortest form", what));
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > remaining())
      return fail(at, fmt::format("{}: length {} exceeds the {} byte(s) left", what, length, remaining()));
    auto bytes = in_.subspan(pos_, length);
    // This error points at the first byte of the text, while the length errors above point at the
    // prefix.
    if (!validUtf8(bytes)) return fail(pos_, fmt::format("{}: not valid UTF-8", what));
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    pos_ += length;
    return true;
  }

  // Consumes the tag byte, so on success the cursor stands at the first field of the record.
  bool expectRecord(RecordType expected, std::string_view what) {
    const std::size_t at = pos_;
    std::uint8_t t = 0;
    if (!u8(t, what)) return false;
    if (t != static_cast<std::uint8_t>(expected))
      return fail(at, fmt::format("{}: expected record type {}, found {}", what,
                                  recordName(static_cast<std::uint8_t>(expected)), recordName(t)));
    return true;
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  // Once set it is sticky: need() refuses all further reads.
  std::optional<ReadError> error_;
};

// A member as the class record describes it, before its value is read. The name comes first in the
// input and the kind is filled in later.
struct Declared {
  std::string name;
  MemberKind kind;
};

// Fills obj as it goes, so after a false return obj may be partly filled and must not be used.
// Every false return has an error recorded in the parser, which readClassObject() relies on.
bool readGraph(Parser& p, ClassObject& obj) {
  // 1. Serialization header.
  if (!p.expectRecord(RecordType::SerializedStreamHeader, "serialization header")) return false;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  // Saved again before each field that is checked after reading, so that the error gives the start
  // of the field and not the byte after it.
  std::size_t at = p.offset();
  if (!p.i32(rootId, "header root id")) return false;
  if (rootId <= 0) return p.fail(at, fmt::format("header root id must be positive, found {}", rootId));
  at = p.offset();
  if (!p.i32(headerId, "header id")) return false;
  if (headerId != kHeaderId) return p.fail(at, fmt::format("header id must be {}, found {}", kHeaderId, headerId));
  at = p.offset();
  if (!p.i32(major, "header major version")) return false;
  if (major != kMajorVersion)
    return p.fail(at, fmt::format("major version must be {}, found {}", kMajorVersion, major));
  at = p.offset();
  if (!p.i32(minor, "header minor version")) return false;
  if (minor != kMinorVersion)
    return p.fail(at, fmt::format("minor version must be {}, found {}", kMinorVersion, minor));

  // 2. The library record.
  if (!p.expectRecord(RecordType::BinaryLibrary, "library record")) return false;
  at = p.offset();
  if (!p.i32(obj.libraryId, "library id")) return false;
  if (obj.libraryId <= 0) return p.fail(at, fmt::format("library id must be positive, found {}", obj.libraryId));
  // Object and library ids share one number space here: the string ids further down are checked
  // against both of these as well.
  if (obj.libraryId == rootId)
    return p.fail(at, fmt::format("library id {} is the root object's id", obj.libraryId));
  at = p.offset();
  if (!p.lengthPrefixedString(obj.libraryName, "library name")) return false;
  if (obj.libraryName.empty()) return p.fail(at, "library name is empty");

  // 3. The class record with member names and types.
  if (!p.expectRecord(RecordType::ClassWithMembersAndTypes, "class record")) return false;
  at = p.offset();
  if (!p.i32(obj.objectId, "class object id")) return false;
  // The header names the root by id, and this class record must be that object.
  if (obj.objectId != rootId)
    return p.fail(at, fmt::format("class object id {} is not the header's root id {}", obj.objectId, rootId));
  at = p.offset();
  if (!p.lengthPrefixedString(obj.className, "class name")) return false;
  if (obj.className.empty()) return p.fail(at, "class name is empty");
  at = p.offset();
  std::int32_t count = 0;
  if (!p.i32(count, "member count")) return false;
  // Must come before the cast to an unsigned type below, which would turn a negative count into a
  // huge one.
  if (count < 0) return p.fail(at, fmt::format("member count is negative ({})", count));
  // Each member takes at least a name byte and a binary type byte: a count the rest of the input
  // cannot hold is refused before anything is allocated for it.
  if (static_cast<std::uint64_t>(count) * 2 > p.remaining())
    return p.fail(at, fmt::format("member count {} exceeds what the {} byte(s) left can hold", count, p.remaining()));
  // The count is known to be non-negative and within the input size here, so the cast loses
  // nothing.
  const auto n = static_cast<std::size_t>(count);

  // Nothing is reserved from the count: storage grows only as names and values are read.
  std::vector<Declared> declared;
  std::unordered_set<std::string> names;
  for (std::size_t i = 0; i < n; ++i) {
    at = p.offset();
    std::string name;
    if (!p.lengthPrefixedString(name, fmt::format("name of member {}", i))) return false;
    if (name.empty()) return p.fail(at, fmt::format("member {} has an empty name", i));
    // The set gets a copy, because the name itself is moved into `declared` on the next line.
    // Errors name a member by its index, not by the text read.
    if (!names.insert(name).second) return p.fail(at, fmt::format("the name of member {} occurs twice", i));
    // Boolean is only a placeholder; the two loops below set the real kind.
    declared.push_back({std::move(name), MemberKind::Boolean});
  }
  std::vector<std::uint8_t> binaryTypes(n);  // n names were read, so n is bounded by the input
  // The binary types of all members come first, as one run of bytes, and the primitive codes
  // follow as a second run. For the members bool, string, int32 the bytes are 00 01 00 and then 01
  // 08.
  for (std::size_t i = 0; i < n; ++i) {
    at = p.offset();
    if (!p.u8(binaryTypes[i], fmt::format("binary type of member {}", i))) return false;
    const std::uint8_t b = binaryTypes[i];
    if (b == static_cast<std::uint8_t>(BinaryType::String)) {
      declared[i].kind = MemberKind::String;
    } else if (b != static_cast<std::uint8_t>(BinaryType::Primitive)) {
      return p.fail(at, fmt::format("member {}: binary type {} ({}) is not supported", i, b,
                                    binaryTypeName(b)));
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // A string member has no byte in the second run. Reading one for it would shift every later
    // code, so in the example above 08 must go to member 2.
    if (binaryTypes[i] != static_cast<std::uint8_t>(BinaryType::Primitive)) continue;
    at = p.offset();
    std::uint8_t t = 0;
    if (!p.u8(t, fmt::format("primitive type of member {}", i))) return false;
    switch (static_cast<PrimitiveType>(t)) {
      case PrimitiveType::Boolean: declared[i].kind = MemberKind::Boolean; break;
      case PrimitiveType::Int32: declared[i].kind = MemberKind::Int32; break;
      case PrimitiveType::Int64: declared[i].kind = MemberKind::Int64; break;
      case PrimitiveType::Single: declared[i].kind = MemberKind::Single; break;
      case PrimitiveType::Double: declared[i].kind = MemberKind::Double; break;
      default:
        return p.fail(at, fmt::format("member {}: primitive type {} ({}) is not supported", i, t,
                                      primitiveTypeName(t)));
    }
  }
  // Follows the type codes directly and ties the class to the library record read earlier.
  at = p.offset();
  std::int32_t classLibrary = 0;
  if (!p.i32(classLibrary, "class library id")) return false;
  if (classLibrary != obj.libraryId)
    return p.fail(at, fmt::format("class refers to library {}, but the declared library is {}", classLibrary,
                                  obj.libraryId));

  // 4. Member values, in declaration order.
  std::unordered_map<std::int32_t, std::size_t> strings;  // string object id -> member index
  // The values are appended in order from empty, so obj.members[i] is member i; the string map
  // depends on this.
  obj.members.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& name = declared[i].name;
    const std::string what = fmt::format("value of member {}", i);
    MemberValue value;
    switch (declared[i].kind) {
      case MemberKind::Boolean: {
        bool v = false;
        if (!p.boolean(v, what)) return false;
        value = v;
        break;
      }
      case MemberKind::Int32: {
        std::int32_t v = 0;
        if (!p.i32(v, what)) return false;
        value = v;
        break;
      }
      case MemberKind::Int64: {
        std::int64_t v = 0;
        if (!p.i64(v, what)) return false;
        value = v;
        break;
      }
      case MemberKind::Single: {
        float v = 0;
        if (!p.f32(v, what)) return false;
        value = v;
        break;
      }
      case MemberKind::Double: {
        double v = 0;
        if (!p.f64(v, what)) return false;
        value = v;
        break;
      }
      case MemberKind::String: {
        // The tag byte decides between three forms: a null, a new string with its own id, or a
        // reference to a string read earlier.
        at = p.offset();
        std::uint8_t t = 0;
        if (!p.u8(t, what)) return false;
        if (t == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
          // An empty optional, still of kind String, so a null differs from an empty text and
          // passes the type check in checkLayout().
          value = StringValue{};
        } else if (t == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
          const std::size_t idAt = p.offset();
          std::int32_t id = 0;
          if (!p.i32(id, "string object id")) return false;
          if (id <= 0) return p.fail(idAt, fmt::format("string object id must be positive, found {}", id));
          // Each id may be defined once. A repeat would leave a later reference ambiguous.
          if (id == obj.objectId || id == obj.libraryId || strings.count(id) != 0)
            return p.fail(idAt, fmt::format("string object id {} is already in use", id));
          std::string s;
          if (!p.lengthPrefixedString(s, what)) return false;
          // Stores the index before the member is in obj.members. It is pushed at the end of this
          // same pass, so the entry is valid by the time a later member can look it up.
          strings.emplace(id, i);
          value = StringValue{std::move(s)};
        } else if (t == static_cast<std::uint8_t>(RecordType::MemberReference)) {
          const std::size_t idAt = p.offset();
          std::int32_t id = 0;
          if (!p.i32(id, "member reference id")) return false;
          // Only strings already read are found. A reference to a later string, to the root object
          // or to the library is refused.
          auto it = strings.find(id);
          if (it == strings.end())
            return p.fail(idAt, fmt::format("member {} refers to id {}, which is no string read before", i, id));
          // Copies the text, so each member owns its value and the sharing is not kept. If member
          // 0 defined string 3 and member 2 refers to 3, member 2 gets a copy of members[0].value.
          value = obj.members[it->second].value;
        } else {
          return p.fail(at, fmt::format("{}: expected a string object, null or reference record, found {}", what,
                                        recordName(t)));
        }
        break;
      }
    }
    obj.members.push_back({name, std::move(value)});
  }

  // 5. Message end, and nothing after it.
  if (!p.expectRecord(RecordType::MessageEnd, "message end")) return false;
  // The graph must fill the input exactly; a caller with further data behind it has to pass only
  // the graph's own bytes.
  if (p.remaining() != 0)
    return p.fail(p.offset(), fmt::format("{} trailing byte(s) after the message end", p.remaining()));
  return true;
}

}  // namespace

// Returns either the complete object or the first error; a partly read object is dropped here.
ReadResult<ClassObject> readClassObject(std::span<const std::uint8_t> bytes) {
  Parser p(bytes);
  ClassObject obj;
  if (!readGraph(p, obj)) return p.takeError();
  return obj;
}

// Returns nullopt on a match, otherwise the first difference found. These errors carry no byte
// offset, as they concern the finished object and not a place in the input.
std::optional<ReadError> checkLayout(const ClassObject& object, const ClassLayout& layout) {
  if (object.libraryName != layout.libraryName)
    return ReadError{fmt::format("the library is not the expected '{}'", layout.libraryName)};
  if (object.className != layout.className)
    return ReadError{fmt::format("the class is not the expected '{}'", layout.className)};
  // Must precede the loop, which indexes both lists with the same i.
  if (object.members.size() != layout.members.size())
    return ReadError{fmt::format("the class has {} members, expected {}", object.members.size(), layout.members.size())};
  // Compares by position, so the same members in another order do not match.
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    const auto& got = object.members[i];
    const auto& want = layout.members[i];
    if (got.name != want.name)
      return ReadError{fmt::format("member {} is not named '{}'", i, want.name)};
    // Kinds must be equal, with no widening: an Int32 value where the layout wants Int64 is an
    // error.
    if (kindOf(got.value) != want.kind)
      return ReadError{fmt::format("member {} ('{}') is of type {}, expected {}", i, want.name, toString(kindOf(got.value)),
                                   toString(want.kind))};
  }
  return std::nullopt;
}

}  // namespace eng::nrbf
