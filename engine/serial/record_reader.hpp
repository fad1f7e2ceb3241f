#pragma once
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/json_value.hpp"
#include "engine/serial/value_kinds.hpp"

namespace eng::serial {

// The outcome of reading a record: empty `error` on success, otherwise what was wrong and where
// ("at $.LottoRecords[2].NormalBalls: expected an array, found a text").
struct ReadResult {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

namespace detail {

// Thrown inside the reader only; the entry points turn it into a ReadResult.
class ReadFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the reader is, for messages. Segments are views of names that outlive the read.
class ReadPath {
 public:
  void enter(std::string_view name) { segments_.push_back({name, 0, Kind::Name}); }
  void enter(std::size_t index) { segments_.push_back({{}, index, Kind::Index}); }
  // A dictionary entry by its place: its key is saved text, which messages never quote.
  void enterEntry(std::size_t index) { segments_.push_back({{}, index, Kind::Entry}); }
  void leave() { segments_.pop_back(); }
  std::string text() const;

 private:
  enum class Kind { Name, Index, Entry };
  struct Segment {
    std::string_view name;
    std::size_t index;
    Kind kind;
  };
  std::vector<Segment> segments_;
};

class RecordReader {
 public:
  template <class T>
  void value(const JsonValue& v, T& out) {
    using K = JsonValue::Kind;
    if constexpr (std::is_same_v<T, bool>) {
      expect(v, K::Boolean, "a boolean");
      out = v.boolean;
    } else if constexpr (kIsInteger<T>) {
      if (v.kind == K::Integer && std::in_range<T>(v.integer))
        out = static_cast<T>(v.integer);
      else if (v.kind == K::Unsigned && std::in_range<T>(v.unsignedValue))
        out = static_cast<T>(v.unsignedValue);
      else if (v.kind == K::Integer || v.kind == K::Unsigned)
        fail("integer out of range for this member");
      else
        mismatch(v, "an integer");
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
      const double d = number(v);
      if constexpr (std::is_same_v<T, float>) {
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) fail("number out of range for a 32-bit float");
      }
      out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
      expect(v, K::String, "a text");
      out = v.text;
    } else if constexpr (SerialRecord<T>) {
      expect(v, K::Object, "an object");
      if (v.find("$ref")) fail("a reference to a shared object where a plain object belongs");
      members(v, out);
    } else if constexpr (Optional<T>::value) {
      if (v.kind == K::Null) {
        out.reset();
      } else {
        out.emplace();
        value(v, *out);
      }
    } else if constexpr (Vector<T>::value) {
      expect(v, K::Array, "an array");
      out.clear();
      out.reserve(v.items.size());
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        path_.enter(i);
        typename Vector<T>::Item item{};
        value(v.items[i], item);
        out.push_back(std::move(item));
        path_.leave();
      }
    } else if constexpr (FixedArray<T>::value) {
      expect(v, K::Array, "an array");
      if (v.items.size() != FixedArray<T>::size)
        fail("expected an array of " + std::to_string(FixedArray<T>::size) + " items, found " + std::to_string(v.items.size()));
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        path_.enter(i);
        value(v.items[i], out[i]);
        path_.leave();
      }
    } else if constexpr (Map<T>::value) {
      map(v, out);
    } else if constexpr (Shared<T>::value) {
      shared(v, out);
    } else {
      static_assert(kUnsupported<T>, "this member type has no record form (see engine/serial/value_kinds.hpp)");
    }
  }

  [[noreturn]] void fail(const std::string& message) const;

 private:
  void expect(const JsonValue& v, JsonValue::Kind kind, const char* wanted) const {
    if (v.kind != kind) mismatch(v, wanted);
  }
  [[noreturn]] void mismatch(const JsonValue& v, const char* wanted) const;
  double number(const JsonValue& v) const;

  template <class R>
  void members(const JsonValue& v, R& out) {
    static_assert(checkRecord<R>());
    static constexpr auto list = R::serialFields();
    constexpr std::size_t n = std::tuple_size_v<std::remove_const_t<decltype(list)>>;
    std::array<bool, n> seen{};
    for (const auto& m : v.members) {
      // Unknown members (also a "$id" that marked a shared object) are skipped.
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((std::get<I>(list).name == m.name ? (member<I>(m, out, seen[I]), true) : false) || ...);
      }(std::make_index_sequence<n>{});
    }
  }

  template <std::size_t I, class R>
  void member(const JsonMember& m, R& out, bool& seen) {
    static constexpr auto list = R::serialFields();
    path_.enter(std::get<I>(list).name);
    if (seen) fail("the member appears twice");
    seen = true;
    value(m.value, out.*(std::get<I>(list).member));
    path_.leave();
  }

  template <class M>
  void map(const JsonValue& v, M& out) {
    using Key = typename Map<M>::Key;
    checkMapKey<Key>();
    out.clear();
    if constexpr (std::is_same_v<Key, std::string>) {
      expect(v, JsonValue::Kind::Object, "an object");
      for (std::size_t i = 0; i < v.members.size(); ++i) {
        const auto& m = v.members[i];
        path_.enterEntry(i);
        auto [it, inserted] = out.try_emplace(m.name);
        if (!inserted) fail("the key appears twice");
        value(m.value, it->second);
        path_.leave();
      }
    } else {
      expect(v, JsonValue::Kind::Array, "an array of {\"Key\", \"Value\"} objects");
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        path_.enter(i);
        const JsonValue& entry = v.items[i];
        expect(entry, JsonValue::Kind::Object, "an object");
        const JsonValue* k = entry.find("Key");
        const JsonValue* val = entry.find("Value");
        if (!k || !val) fail("a dictionary entry needs both \"Key\" and \"Value\"");
        Key key{};
        path_.enter("Key");
        value(*k, key);
        path_.leave();
        auto [it, inserted] = out.try_emplace(key);
        if (!inserted) fail("the key appears twice");
        path_.enter("Value");
        value(*val, it->second);
        path_.leave();
        path_.leave();
      }
    }
  }

  template <class R>
  void shared(const JsonValue& v, std::shared_ptr<R>& out) {
    checkShared<R>();
    if (v.kind == JsonValue::Kind::Null) {
      out.reset();
      return;
    }
    expect(v, JsonValue::Kind::Object, "an object");
    if (const JsonValue* ref = v.find("$ref")) {
      if (v.members.size() != 1) fail("a reference to a shared object holds other members");
      if (ref->kind != JsonValue::Kind::String) fail("\"$ref\" must be a text");
      auto it = objects_.find(ref->text);
      if (it == objects_.end()) fail("\"$ref\" names no object defined before it");
      if (it->second.tag != &kTypeTag<R>) fail("\"$ref\" names an object of another type");
      out = std::static_pointer_cast<R>(it->second.object);
      return;
    }
    auto fresh = std::make_shared<R>();
    members(v, *fresh);
    // The object is known by its id only once it is complete, so no object can end up holding
    // itself, whatever the input says.
    if (const JsonValue* id = v.find("$id")) {
      if (id->kind != JsonValue::Kind::String) fail("\"$id\" must be a text");
      if (!objects_.emplace(id->text, SharedObject{&kTypeTag<R>, fresh}).second)
        fail("\"$id\" is defined twice");
    }
    out = std::move(fresh);
  }

  struct SharedObject {
    const void* tag;
    std::shared_ptr<void> object;
  };
  std::map<std::string, SharedObject, std::less<>> objects_;
  ReadPath path_;
};

}  // namespace detail

// Reads the JSON text of a record (no byte-order mark) into a new record and, only when the
// whole text is valid, moves it into `out`. Members missing from the text keep the values of
// the record's constructor; unknown members are ignored; a member of the wrong type, a damaged
// text or a dangling "$ref" fails the whole read. Never reads past the given text.
template <SerialRecord T>
ReadResult readJson(std::string_view text, T& out) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return {"unexpected byte-order mark inside the text"};
  JsonValue root;
  std::string error;
  if (!parseJson(text, root, error)) return {"not a JSON text: " + error};
  T fresh;
  try {
    detail::RecordReader reader;
    reader.value(root, fresh);
  } catch (const detail::ReadFailure& failure) {
    return {failure.what()};
  }
  out = std::move(fresh);
  return {};
}

}  // namespace eng::serial
