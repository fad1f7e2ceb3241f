/*
 * Turns one ClassObject into a finished NRBF byte stream by appending to a single growing buffer.
 * writeClassObject checks the ids, works out each member's kind, then drives a local Writer in
 * stream order: header, library, class record, member values, end. The record methods put out a
 * tag and then its fields, and everything lands in out_ through byte, appendLittleEndian or the
 * bulk insert for string text. A failure at any point throws and discards the local Writer, so
 * writeClassObject's callers get a whole graph or nothing.
 */
#include "engine/serial/nrbf_writer.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace eng::nrbf {

namespace {

// Shifting instead of copying memory gives the same bytes on any host: 0x01020304 is appended as
// 04 03 02 01. Signed values and floats are first turned into an unsigned type of the same width,
// so -1 as an int32 becomes FF FF FF FF.
template <class U>
void appendLittleEndian(std::vector<std::uint8_t>& out, U v) {
  static_assert(std::is_unsigned_v<U>);
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

void Writer::header(std::int32_t rootId, std::int32_t headerId, std::int32_t majorVersion, std::int32_t minorVersion) {
  recordType(RecordType::SerializedStreamHeader);
  int32(rootId);
  int32(headerId);
  int32(majorVersion);
  int32(minorVersion);
}

void Writer::library(std::int32_t libraryId, std::string_view name) {
  recordType(RecordType::BinaryLibrary);
  int32(libraryId);
  lengthPrefixedString(name);
}

void Writer::classWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const MemberInfo> members, std::int32_t libraryId) {
  // The count is stored as an int32, so one that does not fit is refused before the record's tag
  // is appended.
  if (members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("nrbf: too many members");
  recordType(RecordType::ClassWithMembersAndTypes);
  int32(objectId);
  lengthPrefixedString(className);
  int32(static_cast<std::int32_t>(members.size()));
  for (const auto& m : members) lengthPrefixedString(m.name);
  // All binary types first, then the additional type infos of those that have one.
  for (const auto& m : members)
    byte(static_cast<std::uint8_t>(m.kind == MemberKind::String ? BinaryType::String : BinaryType::Primitive));
  // Strings get no byte here, so this list can be shorter than the one before it: members Int32,
  // String, Boolean give three binary type bytes but two primitive type bytes.
  for (const auto& m : members)
    if (m.kind != MemberKind::String) byte(static_cast<std::uint8_t>(primitiveTypeOf(m.kind)));
  int32(libraryId);
}

void Writer::objectString(std::int32_t objectId, std::string_view value) {
  recordType(RecordType::BinaryObjectString);
  int32(objectId);
  lengthPrefixedString(value);
}

void Writer::objectNull() { recordType(RecordType::ObjectNull); }

void Writer::memberReference(std::int32_t idRef) {
  recordType(RecordType::MemberReference);
  int32(idRef);
}

void Writer::messageEnd() { recordType(RecordType::MessageEnd); }

void Writer::boolean(bool v) { byte(v ? 1 : 0); }
void Writer::int32(std::int32_t v) { appendLittleEndian(out_, static_cast<std::uint32_t>(v)); }
void Writer::int64(std::int64_t v) { appendLittleEndian(out_, static_cast<std::uint64_t>(v)); }
void Writer::single(float v) { appendLittleEndian(out_, std::bit_cast<std::uint32_t>(v)); }
void Writer::float64(double v) { appendLittleEndian(out_, std::bit_cast<std::uint64_t>(v)); }
void Writer::byte(std::uint8_t v) { out_.push_back(v); }

void Writer::lengthPrefixedString(std::string_view utf8) {
  // Checked before the prefix is written; the bound also makes the cast to 32 bits lossless and
  // keeps the prefix within five bytes.
  if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("nrbf: string longer than 2^31-1 bytes");
  auto n = static_cast<std::uint32_t>(utf8.size());
  // Low seven bits go first, with the high bit set while more follow: 300 is written as AC 02. An
  // empty string skips the loop and gets the single byte 00.
  while (n >= 0x80) {
    byte(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  byte(static_cast<std::uint8_t>(n));
  out_.insert(out_.end(), utf8.begin(), utf8.end());
}

std::vector<std::uint8_t> writeClassObject(const ClassObject& object) {
  if (object.objectId <= 0) throw std::invalid_argument("nrbf: object id must be positive");
  if (object.libraryId <= 0) throw std::invalid_argument("nrbf: library id must be positive");
  if (object.objectId == object.libraryId) throw std::invalid_argument("nrbf: object and library ids must differ");

  std::vector<MemberInfo> infos;
  infos.reserve(object.members.size());
  std::size_t strings = 0;
  for (const auto& m : object.members) {
    infos.push_back({m.name, kindOf(m.value)});
    // Only strings that hold a value are counted, because a null one takes no id.
    if (const auto* s = std::get_if<StringValue>(&m.value); s && s->has_value()) ++strings;
  }
  std::int32_t nextId = std::max(object.objectId, object.libraryId);
  // Comparing with the remaining room avoids overflowing nextId itself; both ids are positive
  // here, so the subtraction cannot overflow either.
  if (strings > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - nextId))
    throw std::invalid_argument("nrbf: string object ids would overflow");

  Writer w;
  w.header(object.objectId);
  w.library(object.libraryId, object.libraryName);
  w.classWithMembersAndTypes(object.objectId, object.className, infos, object.libraryId);
  for (const auto& m : object.members) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Primitives go out without a tag, so a value's place and width must match the kind
          // listed in the class record; both loops walk object.members in the same order. The
          // increment comes before use: with object id 1 and library id 2, the first string gets
          // 3. Equal strings are not shared, each gets its own record.
          if constexpr (std::is_same_v<T, bool>) w.boolean(v);
          else if constexpr (std::is_same_v<T, std::int32_t>) w.int32(v);
          else if constexpr (std::is_same_v<T, std::int64_t>) w.int64(v);
          else if constexpr (std::is_same_v<T, float>) w.single(v);
          else if constexpr (std::is_same_v<T, double>) w.float64(v);
          else if (v.has_value()) w.objectString(++nextId, *v);
          else w.objectNull();
        },
        m.value);
  }
  w.messageEnd();
  return w.take();
}

}  // namespace eng::nrbf
