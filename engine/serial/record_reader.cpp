/*
 * Renders the current read path, throws failures that carry it, and turns JSON values into
 * doubles. The header's templates enter and leave path segments as they walk the value tree, so a
 * message names the place being read at the throw.
 */
#include "engine/serial/record_reader.hpp"

namespace eng::serial::detail {

// Entering LottoRecords and then index 2 gives "$.LottoRecords[2]".
std::string ReadPath::text() const {
  std::string s = "$";
  for (const auto& p : segments_) {
    switch (p.kind) {
      case Kind::Index: s += "[" + std::to_string(p.index) + "]"; break;
      case Kind::Entry: s += "[entry " + std::to_string(p.index) + "]"; break;
      case Kind::Name:
        s += '.';
        s += p.name;
        break;
    }
  }
  return s;
}

void RecordReader::fail(const std::string& message) const { throw ReadFailure("at " + path_.text() + ": " + message); }

void RecordReader::mismatch(const JsonValue& v, const char* wanted) const {
  fail(std::string("expected ") + wanted + ", found " + kindName(v.kind));
}

double RecordReader::number(const JsonValue& v) const {
  switch (v.kind) {
    case JsonValue::Kind::Float: return v.number;
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    case JsonValue::Kind::Integer: return static_cast<double>(v.integer);
    case JsonValue::Kind::Unsigned: return static_cast<double>(v.unsignedValue);
    case JsonValue::Kind::String:
      // The writer's texts for values that JSON numbers cannot hold.
      if (v.text == "NaN") return std::numeric_limits<double>::quiet_NaN();
      if (v.text == "Infinity") return std::numeric_limits<double>::infinity();
      if (v.text == "-Infinity") return -std::numeric_limits<double>::infinity();
      // fail never returns, so this case does not run on into default.
      fail("expected a number, found a text that is not \"NaN\", \"Infinity\" or \"-Infinity\"");
    default: mismatch(v, "a number");
  }
}

}  // namespace eng::serial::detail
