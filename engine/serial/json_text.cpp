/*
 * Renders numbers and JSON trees as compact text. JsonTextWriter appends tokens to one string and
 * places commas from two pieces of state: a stack with one flag per open container, and a flag set
 * between a key and its value. Values and keys pass through beforeValue() before their text is
 * added. writeJsonValue() drives the writer by walking a JsonValue tree recursively.
 */
#include "engine/serial/json_text.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/serial/json_value.hpp"

namespace eng::serial {
namespace {

// Printf-style %.<digits>g, independent of the C locale.
std::string generalText(double value, int digits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string doubleText(double value) {
  std::string text = generalText(value, 15);
  // Done before the search below, which looks for '.' or 'E' only: 1e-05 becomes 1E-05 and gets no
  // ".0".
  for (char& c : text)
    if (c == 'e') c = 'E';
  if (text.find_first_of(".E") == std::string::npos) text += ".0";
  return text;
}

std::string floatText(float value) {
  // 16777216.0f becomes "1.677722e+07" here; parsed back it is 16777220, which doubleText prints
  // as "16777220.0".
  const std::string seven = generalText(static_cast<double>(value), 7);
  double decimal = 0;
  std::from_chars(seven.data(), seven.data() + seven.size(), decimal);
  return doubleText(decimal);
}

// In {"a":1,"b":2} the key a finds its flag false, the 1 only clears afterKey_, and b finds the
// flag true and gets the comma. At the root the stack is empty and nothing is added.
void JsonTextWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!needsComma_.empty()) {
    if (needsComma_.back()) out_ += ',';
    needsComma_.back() = true;
  }
}

void JsonTextWriter::beginObject() {
  beforeValue();
  out_ += '{';
  needsComma_.push_back(false);
}

void JsonTextWriter::endObject() {
  out_ += '}';
  // Needs a matching begin call: popping an empty stack is undefined behaviour.
  needsComma_.pop_back();
}

void JsonTextWriter::beginArray() {
  beforeValue();
  out_ += '[';
  needsComma_.push_back(false);
}

void JsonTextWriter::endArray() {
  out_ += ']';
  needsComma_.pop_back();
}

void JsonTextWriter::key(std::string_view name) {
  string(name);
  out_ += ':';
  // Set only after string(), whose own beforeValue() would clear it.
  afterKey_ = true;
}

void JsonTextWriter::null() {
  beforeValue();
  out_ += "null";
}

void JsonTextWriter::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
}

void JsonTextWriter::integer(std::int64_t value) {
  beforeValue();
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void JsonTextWriter::unsignedInteger(std::uint64_t value) {
  beforeValue();
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void JsonTextWriter::nonFinite(double value) {
  // NaN is tested first: it compares false with 0 and would come out as "-Infinity".
  string(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
}

void JsonTextWriter::floatValue(float value) {
  // Leaves before beforeValue(), which nonFinite() reaches through string(); a second call would
  // add a stray comma.
  if (!std::isfinite(value)) return nonFinite(value);
  beforeValue();
  out_ += floatText(value);
}

void JsonTextWriter::doubleValue(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  beforeValue();
  out_ += doubleText(value);
}

void JsonTextWriter::string(std::string_view value) {
  beforeValue();
  // The default error handler would throw on invalid UTF-8. Valid non-ASCII characters stay as
  // they are, unescaped.
  out_ += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
void writeValue(JsonTextWriter& w, const JsonValue& v) {
  switch (v.kind) {
    case JsonValue::Kind::Null: return w.null();
    case JsonValue::Kind::Boolean: return w.boolean(v.boolean);
    case JsonValue::Kind::Integer: return w.integer(v.integer);
    case JsonValue::Kind::Unsigned: return w.unsignedInteger(v.unsignedValue);
    case JsonValue::Kind::Float: return w.doubleValue(v.number);
    case JsonValue::Kind::String: return w.string(v.text);
    case JsonValue::Kind::Array:
      w.beginArray();
      for (const auto& item : v.items) writeValue(w, item);
      return w.endArray();
    case JsonValue::Kind::Object:
      w.beginObject();
      for (const auto& m : v.members) {
        w.key(m.name);
        writeValue(w, m.value);
      }
      return w.endObject();
  }
}
}  // namespace

std::string writeJsonValue(const JsonValue& value) {
  JsonTextWriter w;
  writeValue(w, value);
  return w.take();
}

}  // namespace eng::serial
