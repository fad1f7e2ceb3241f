/*
 * Builds JSON text in one forward pass by appending to a single string. Each key or value first
 * goes through beforeValue, which settles the comma from a stack holding one flag per open
 * container, while texts are decoded by code point and escaped in quoteJson. Nothing already
 * written is revisited, so begin, key, value and end must be called in output order.
 */
#include "game/economy/json/json_body.hpp"

#include <cstdio>

#include "game/economy/json/number_text.hpp"

namespace game {
namespace {

// The next code point of UTF-8 text; malformed, overlong or surrogate sequences give U+FFFD and
// move on by one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
  else {
    ++i;
    return 0xFFFD;
  }
  // The last byte needed is at i + extra, so a sequence cut off by the end of the text is turned
  // away here, before the loop below would read past it.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // min catches overlong forms: the bytes C0 80 decode to 0, below the 0x80 that a two-byte form
  // must reach.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void appendUnit(std::string& out, unsigned unit) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04x", unit);
  out += buf;
}

}  // namespace

std::string quoteJson(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    // nextCodePoint moves i by at least one byte, even on bad input, so the loop needs no step of
    // its own and still ends.
    const char32_t cp = nextCodePoint(utf8, i);
    switch (cp) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (cp >= 32 && cp <= 126) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      // Above U+FFFF a surrogate pair is needed: for U+1F600 v is 0xF600, which gives d83d from
      // its upper bits and de00 from its low ten.
      const char32_t v = cp - 0x10000;
      appendUnit(out, static_cast<unsigned>(0xD800 + (v >> 10)));
      appendUnit(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
      appendUnit(out, static_cast<unsigned>(cp));
    }
  }
  out += '"';
  return out;
}

// In {"a":1,"b":2} the key a finds the flag false and sets it, the value 1 only clears afterKey_,
// and the key b finds the flag true and writes the comma.
void JsonBodyWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasItem_.empty()) {
    if (hasItem_.back()) out_ += ',';
    hasItem_.back() = true;
  }
}

JsonBodyWriter& JsonBodyWriter::beginObject() {
  beforeValue();
  out_ += '{';
  hasItem_.push_back(false);
  return *this;
}

// No beforeValue here: the parent's flag was set when this object began, so after the pop the next
// sibling gets its comma.
JsonBodyWriter& JsonBodyWriter::endObject() {
  out_ += '}';
  if (!hasItem_.empty()) hasItem_.pop_back();
  return *this;
}

JsonBodyWriter& JsonBodyWriter::beginArray() {
  beforeValue();
  out_ += '[';
  hasItem_.push_back(false);
  return *this;
}

JsonBodyWriter& JsonBodyWriter::endArray() {
  out_ += ']';
  if (!hasItem_.empty()) hasItem_.pop_back();
  return *this;
}

JsonBodyWriter& JsonBodyWriter::key(std::string_view name) {
  beforeValue();
  out_ += quoteJson(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonBodyWriter& JsonBodyWriter::string(std::string_view utf8) {
  beforeValue();
  out_ += quoteJson(utf8);
  return *this;
}

JsonBodyWriter& JsonBodyWriter::floatValue(float value) {
  beforeValue();
  out_ += roundTripFloatText(value);
  return *this;
}

JsonBodyWriter& JsonBodyWriter::integer(std::int64_t value) {
  beforeValue();
  out_ += std::to_string(value);
  return *this;
}

JsonBodyWriter& JsonBodyWriter::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonBodyWriter& JsonBodyWriter::null() {
  beforeValue();
  out_ += "null";
  return *this;
}

std::string jsonObjectOfTexts(const std::vector<std::pair<std::string, std::string>>& members) {
  JsonBodyWriter w;
  w.beginObject();
  for (auto& [k, v] : members) w.member(k, v);
  w.endObject();
  return w.text();
}

}  // namespace game
