#pragma once
// Writer of the MS-NRBF binary object-graph format, for graphs of one class instance with
// primitive and string members (see nrbf_format.hpp).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf_format.hpp"

namespace eng::nrbf {

// Appends records and values to a byte buffer, little-endian, exactly as told. It checks nothing
// about their order; writeClassObject puts a whole graph together.
class Writer {
 public:
  // Serialization header: root id, header id, major and minor version.
  void header(std::int32_t rootId, std::int32_t headerId = kHeaderId, std::int32_t majorVersion = kMajorVersion,
              std::int32_t minorVersion = kMinorVersion);
  // Library record: an id and the assembly's full display name.
  void library(std::int32_t libraryId, std::string_view name);
  // Class record with member names and types, defined in the library of that id. Every member is
  // written as BinaryType::Primitive with its primitive type, or BinaryType::String.
  void classWithMembersAndTypes(std::int32_t objectId, std::string_view className, std::span<const MemberInfo> members,
                                std::int32_t libraryId);
  // String object record (a string member's value, or a string root).
  void objectString(std::int32_t objectId, std::string_view value);
  // Null reference record (a null string member).
  void objectNull();
  // Reference to an object written earlier (a repeated string).
  void memberReference(std::int32_t idRef);
  void messageEnd();

  // Values of primitive members: raw, without a record tag. Floats keep their exact bits.
  void boolean(bool v);
  void int32(std::int32_t v);
  void int64(std::int64_t v);
  void single(float v);
  void float64(double v);
  void byte(std::uint8_t v);
  // A length-prefixed string: the UTF-8 byte count as a 7-bit varint (1 to 5 bytes), then the
  // bytes. A string over 2^31-1 bytes throws std::length_error.
  void lengthPrefixedString(std::string_view utf8);

  const std::vector<std::uint8_t>& bytes() const { return out_; }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  void recordType(RecordType t) { byte(static_cast<std::uint8_t>(t)); }
  std::vector<std::uint8_t> out_;
};

// The whole graph as the platform formatter writes one instance of such a class: header (root id
// = the object's id), library record, class record with member types, the member values in
// order, message end. A non-null string member becomes a string object record with the next
// free id (ids after the larger of object id and library id, counting up); a null one an
// ObjectNull record. Ids that are not positive, equal object and library ids, or string ids
// that would pass 2^31-1 throw std::invalid_argument.
std::vector<std::uint8_t> writeClassObject(const ClassObject& object);

}  // namespace eng::nrbf
