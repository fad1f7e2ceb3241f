#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::serial {

struct JsonMember;

// A parsed JSON value. Objects keep their members in text order (the saved dictionaries need it)
// and keep repeated names; the record reader decides what a repeat means.
struct JsonValue {
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;         // Kind::Integer: a negative integer
  std::uint64_t unsignedValue = 0;  // Kind::Unsigned: a non-negative integer
  double number = 0;                // Kind::Float: a number with a fraction or exponent, or too large for 64 bits
  std::string text;                 // Kind::String
  std::vector<JsonValue> items;     // Kind::Array
  std::vector<JsonMember> members;  // Kind::Object

  // The first member of that name, or null.
  const JsonValue* find(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

const char* kindName(JsonValue::Kind kind);

// Deeper nesting is refused: record files are shallow, and a bound keeps the tree (and its
// recursive destruction) small whatever the input.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses exactly one JSON text (RFC 8259; whitespace may surround it, nothing else may follow).
// On failure returns false with a message and leaves `out` unspecified. The message says where
// and what ("at byte 13 of 13: syntax error while parsing value - invalid string: missing
// closing quote") and never quotes the text: what is parsed is often saved state.
bool parseJson(std::string_view text, JsonValue& out, std::string& error);

}  // namespace eng::serial
