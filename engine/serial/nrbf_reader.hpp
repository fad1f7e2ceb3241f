#pragma once
// Strict reader of the MS-NRBF binary object-graph format, for exactly the graphs that
// writeClassObject (nrbf_writer.hpp) and the platform formatter write for one instance of a class
// with primitive and string members. Anything else is refused with an error naming the byte
// offset and what was wrong; the reader never reads past its input and never allocates more
// than the input could hold.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "engine/serial/nrbf_format.hpp"

namespace eng::nrbf {

struct ReadError {
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);
  std::string message;
  std::size_t offset = kNoOffset;  // byte offset in the input, or kNoOffset for a layout mismatch
  // "nrbf: at byte 17: <message>" (or "nrbf: <message>").
  std::string describe() const;
};

// A value or the error that prevented it.
template <class T>
class ReadResult {
 public:
  ReadResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}     // NOLINT: implicit by design
  ReadResult(ReadError error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const ReadError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, ReadError> v_;
};

// Reads one whole graph: the serialization header (header id -1, version 1.0, root id = the
// class object's id), one library record, one class record with member types (members of
// BinaryType Primitive with primitive type Boolean, Int32, Int64, Single or Double, or BinaryType
// String), the member values, the message end, and nothing after it. String members hold a string
// object record, an ObjectNull or a reference to a string object read before. Ids are positive
// and unique; member names are unique; booleans are 0 or 1; strings are valid UTF-8 with a
// shortest-form length prefix.
ReadResult<ClassObject> readClassObject(std::span<const std::uint8_t> bytes);

// Checks that a graph is of exactly this class: the same library name, class name, member count,
// and member names and kinds in the same order. Returns the first difference.
std::optional<ReadError> checkLayout(const ClassObject& object, const ClassLayout& layout);

}  // namespace eng::nrbf
