#pragma once
// The parts of the MS-NRBF binary object-graph format that this engine writes and reads, and the
// in-memory form of one such graph: one instance of a class whose members are primitive values
// (bool, int32, int64, single, double) or strings, as the platform formatter writes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::nrbf {

// Record type tags (the first byte of every record).
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member's type is described in a class record.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Primitive type codes (value 4 is unused by the format).
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Fixed values of the stream header the formatter writes.
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// The member kinds this codec supports. The first five are BinaryType::Primitive with the
// matching PrimitiveType; String is BinaryType::String (a string object, a null or a reference).
enum class MemberKind : std::uint8_t { Boolean, Int32, Int64, Single, Double, String };

// A string member's value; nullopt is a null reference.
using StringValue = std::optional<std::string>;

// A member's value. The alternative's index follows MemberKind.
using MemberValue = std::variant<bool, std::int32_t, std::int64_t, float, double, StringValue>;

inline MemberKind kindOf(const MemberValue& v) { return static_cast<MemberKind>(v.index()); }

struct Member {
  std::string name;
  MemberValue value;
  bool operator==(const Member&) const = default;
};

// One serialized graph: a single class instance (the root) defined in one library.
struct ClassObject {
  std::int32_t objectId = 1;   // also the header's root id
  std::int32_t libraryId = 2;
  std::string libraryName;     // the assembly's full display name
  std::string className;       // the full class name with its namespace
  std::vector<Member> members; // in the order they are written
  bool operator==(const ClassObject&) const = default;
};

// A member's name and kind, as a class record declares it.
struct MemberInfo {
  std::string name;
  MemberKind kind = MemberKind::Boolean;
  bool operator==(const MemberInfo&) const = default;
};

// The exact class a caller expects: checked against a read graph by checkLayout (nrbf_reader.hpp).
struct ClassLayout {
  std::string libraryName;
  std::string className;
  std::vector<MemberInfo> members;
};

constexpr std::string_view toString(MemberKind k) {
  switch (k) {
    case MemberKind::Boolean: return "Boolean";
    case MemberKind::Int32: return "Int32";
    case MemberKind::Int64: return "Int64";
    case MemberKind::Single: return "Single";
    case MemberKind::Double: return "Double";
    case MemberKind::String: return "String";
  }
  return "?";
}

constexpr std::string_view toString(RecordType t) {
  switch (t) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
  }
  return "unknown";
}

// The primitive type code of a primitive kind (String has none: it is not a primitive member).
constexpr PrimitiveType primitiveTypeOf(MemberKind k) {
  switch (k) {
    case MemberKind::Boolean: return PrimitiveType::Boolean;
    case MemberKind::Int32: return PrimitiveType::Int32;
    case MemberKind::Int64: return PrimitiveType::Int64;
    case MemberKind::Single: return PrimitiveType::Single;
    case MemberKind::Double: return PrimitiveType::Double;
    case MemberKind::String: break;
  }
  return PrimitiveType::String;
}

// The name the platform compiler gives the storage field of an auto-implemented property:
// "<Name>k__BackingField". The formatter writes that field name into the class record.
inline std::string backingFieldName(std::string_view propertyName) {
  std::string s;
  s.reserve(propertyName.size() + 17);
  s += '<';
  s += propertyName;
  s += ">k__BackingField";
  return s;
}

}  // namespace eng::nrbf
