/*
 * Keeps typed values in a map and turns it into one JSON object and back, each value wrapped in a
 * one-member object that names its type. The constructor fills the map, from bytes still queued in
 * the writer or else from the disk; getters and setters then work on memory alone, and a change
 * raises the dirty flag. A save clears that flag before handing the text to the writer, and a
 * refusal, at once or later through a callback, raises it again. A store whose file could not be
 * read never saves.
 */
#include "engine/io/preferences.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/serial/json_value.hpp"

namespace eng::io {
namespace {

using Json = nlohmann::json;

// A float is kept as the double of exactly its value, so reading it back gives the same bits; JSON
// has no form for the non-finite values, so those are kept as texts.
Json floatJson(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(v);
}

// Takes what floatJson writes. The range is checked before the cast because a double beyond
// float's range has no defined conversion: 1e39 is a finite double but above the largest float,
// about 3.4e38, so it is refused.
bool readFloat(const Json& j, float& out) {
  if (j.is_number()) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

bool fitsInt32(const Json& j) {
  // Unsigned values are compared unsigned: 18446744073709551615 read as a signed 64-bit number
  // would turn into -1 and pass.
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  if (!j.is_number_integer()) return false;
  const std::int64_t v = j.get<std::int64_t>();
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, std::shared_ptr<SaveWriter> writer)
    : file_(std::move(file)),
      writer_(writer ? std::move(writer) : std::make_shared<SaveWriter>(SaveWriter::Options{SaveWriter::Mode::Inline})) {
  // Queued bytes are newer than the file, so reading the disk first would bring back old values.
  std::optional<std::string> unwritten = writer_->unwritten(file_);
  FileRead read = unwritten ? FileRead{FileRead::Status::Ok, std::move(*unwritten), {}} : readWholeFile(file_);
  if (read.status == FileRead::Status::NotFound) return;
  if (!read.ok()) {
    unreadable_ = read.error;
    Log::error("preferences: {}; the store starts empty and nothing is saved over the file in this run", unreadable_);
    return;
  }
  std::string error;
  if (parse(read.bytes, values_, error)) return;
  // parse may have stored the entries before the bad one.
  values_.clear();
  moveAside(file_, "not a preference store: " + error);
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // A key held as another type gives a null pointer, so a stored float 3.0 read as an integer
  // yields the fallback, not 3.
  auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void Preferences::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Same bits, same type: nothing to write. NaN never equals itself, which only costs a write.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  dirty_ = true;
}

void Preferences::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

IoStatus Preferences::save() {
  if (!dirty_) return {};
  // Returns with the flag still set; the changes stay in memory.
  if (!unreadable_.empty()) return {"not saved over a file that could not be read: " + unreadable_};
  const std::uint64_t save = ++saves_;
  // Cleared before submit, since an inline writer calls the callback inside it and a refusal must
  // be able to set the flag again.
  dirty_ = false;
  // A late refusal counts only if the store is alive and no newer save was handed over: when save
  // 1 is refused after save 2 went out, saves_ is 2 and the flag stays as it is, because save 2
  // carries the newer values.
  std::weak_ptr<Preferences*> self = self_;
  // The writer logs a refusal.
  IoStatus status = writer_->submit(file_, serialize(values_), "preferences", [self, save](const IoStatus& done) {
    if (auto p = self.lock(); p && !done && (*p)->saves_ == save) (*p)->dirty_ = true;
  });
  if (!status) dirty_ = true;
  return status;
}

std::string Preferences::serialize(const std::map<std::string, Value, std::less<>>& values) {
  Json doc = Json::object();
  for (auto& [key, value] : values) {
    // An integer 5 under key `a` becomes {"a":{"int":5}}.
    if (auto* i = std::get_if<std::int32_t>(&value)) doc[key] = Json{{"int", *i}};
    else if (auto* f = std::get_if<float>(&value)) doc[key] = Json{{"float", floatJson(*f)}};
    else doc[key] = Json{{"string", std::get<std::string>(value)}};
  }
  // Texts are kept as given; invalid UTF-8 is replaced rather than making the file unreadable.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Preferences::parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
  out.clear();
  // The checking parser's words say where and what without quoting the text: the store holds the
  // player's own values, which no log line may show. Entries are named by their place for the same reason.
  serial::JsonValue checked;
  if (!serial::parseJson(text, checked, error)) {
    error = "not JSON: " + error;
    return false;
  }
  Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    error = "the text is not a JSON object";
    return false;
  }
  std::size_t index = 0;
  for (auto& [key, entry] : doc.items()) {
    // The index follows the parsed object's key order, not the text's: with `b` written before
    // `a`, entry 0 is `a`.
    const std::string where = "entry " + std::to_string(index++);
    if (!entry.is_object() || entry.size() != 1) {
      error = where + " is not an object with one typed member";
      return false;
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const Json& v = member.value();
    if (type == "int" && fitsInt32(v)) {
      // fitsInt32 has bounded the number, so the narrowing loses nothing.
      out.emplace(key, static_cast<std::int32_t>(v.get<std::int64_t>()));
    } else if (float f = 0; type == "float" && readFloat(v, f)) {
      out.emplace(key, f);
    } else if (type == "string" && v.is_string()) {
      out.emplace(key, v.get<std::string>());
    } else {
      error = where + " is not a 32-bit integer, a float or a text";
      return false;
    }
  }
  return true;
}

}  // namespace eng::io
