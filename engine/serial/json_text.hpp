#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::serial {

struct JsonValue;

// The number texts of record files. A 32-bit float keeps its 7 significant decimal digits (so
// 0.1f is "0.1", not the binary fraction's noise), is read back as a 64-bit value and printed with
// at most 15 significant digits; a 64-bit float is printed the same way. ".0" is appended when
// the text holds no '.', 'e' or 'E', so the reader sees a float and not an integer:
//   1.0f -> "1.0", 0.1f -> "0.1", 16777216.0f -> "16777220.0", 1e-5f -> "1E-05".
// Both are locale-independent. Non-finite values have no JSON number form; see JsonTextWriter.
std::string floatText(float value);
std::string doubleText(double value);

// Builds compact JSON text (no whitespace between tokens). The caller keeps the structure well
// formed; the writer places the commas and colons and escapes texts.
class JsonTextWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view name);

  void null();
  void boolean(bool value);
  void integer(std::int64_t value);
  void unsignedInteger(std::uint64_t value);
  // NaN and the infinities are written as the texts "NaN", "Infinity" and "-Infinity", which the
  // record reader accepts for float members.
  void floatValue(float value);
  void doubleValue(double value);
  // Invalid UTF-8 is replaced by U+FFFD, so the output is always valid JSON.
  void string(std::string_view value);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void beforeValue();
  void nonFinite(double value);

  std::string out_;
  std::vector<bool> needsComma_;
  bool afterKey_ = false;
};

// The compact JSON text of a parsed value, numbers in the record files' forms.
std::string writeJsonValue(const JsonValue& value);

}  // namespace eng::serial
