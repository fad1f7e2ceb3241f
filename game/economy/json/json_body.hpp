#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The JSON text of the redeem requests and the bridge's messages, byte for byte: compact, members
// in the order written, texts escaped as `quoteJson` says, floats as `roundTripFloatText`, integers
// in decimal. The caller keeps the structure well formed; the writer places commas and colons.
class JsonBodyWriter {
 public:
  JsonBodyWriter& beginObject();
  JsonBodyWriter& endObject();
  JsonBodyWriter& beginArray();
  JsonBodyWriter& endArray();
  JsonBodyWriter& key(std::string_view name);

  JsonBodyWriter& string(std::string_view utf8);
  JsonBodyWriter& floatValue(float value);
  JsonBodyWriter& integer(std::int64_t value);
  JsonBodyWriter& boolean(bool value);
  JsonBodyWriter& null();

  // Shortcuts for one member.
  JsonBodyWriter& member(std::string_view name, std::string_view utf8) { return key(name).string(utf8); }
  JsonBodyWriter& member(std::string_view name, float value) { return key(name).floatValue(value); }

  const std::string& text() const { return out_; }

 private:
  void beforeValue();
  std::string out_;
  std::vector<bool> hasItem_;
  bool afterKey_ = false;
};

// A JSON string of UTF-8 text: the quote, the backslash, backspace, form feed, new line, carriage
// return and tab take their two-character escapes; every other character outside printable ASCII
// (32 to 126) becomes "\u" and four lower-case hexadecimal digits of its UTF-16 code units.
// Bytes that are not UTF-8 count as U+FFFD.
std::string quoteJson(std::string_view utf8);

// An object of texts, members in the given order: {"a":"1","b":"x"}.
std::string jsonObjectOfTexts(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace game
