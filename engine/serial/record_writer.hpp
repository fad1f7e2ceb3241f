/*
 * Turns a record into JSON text in two walks over the same members. The first walk counts how
 * often each shared object is reached and throws if one contains itself. The second reads those
 * counts while it appends to a single text writer, so it may start only when the counting is
 * complete. Both walks choose their branch from the member's static type at compile time and
 * recurse through optionals, containers and nested records. The record must not change between
 * them, because shared objects are recognised by address.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/json_text.hpp"
#include "engine/serial/value_kinds.hpp"

namespace eng::serial {

// A record that cannot be written: only a shared object that contains itself (directly or
// through others), which has no finite text.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// First pass: how often each shared object is reached, so that the first occurrence of one
// reached more than once can carry its "$id".
class ShareCounter {
 public:
  template <class T>
  void visit(const T& v) {
    if constexpr (SerialRecord<T>) {
      static_assert(checkRecord<T>());
      std::apply([&](const auto&... f) { (visit(v.*(f.member)), ...); }, T::serialFields());
    } else if constexpr (Optional<T>::value) {
      if (v) visit(*v);
    } else if constexpr (Vector<T>::value || FixedArray<T>::value) {
      for (const auto& item : v) visit(item);
    } else if constexpr (Map<T>::value) {
      // Only the values are walked: map keys are texts or integers, so no shared object can sit in
      // a key.
      for (const auto& entry : v) visit(entry.second);
    } else if constexpr (Shared<T>::value) {
      checkShared<typename Shared<T>::Inner>();
      if (!v) return;
      const void* p = v.get();
      // This test must come before the count. With A holding B and B holding A, the second arrival
      // at A finds it still open and throws; counted first, it would return early and the cycle
      // would go unnoticed.
      if (open_.count(p)) throw WriteError("a shared object contains itself; the record has no finite form");
      // A repeat arrival is counted but not walked again, since the contents are written once. If
      // P is reached twice and holds Q, P counts 2 and Q only 1, so Q gets no "$id".
      if (++counts_[p] > 1) return;
      open_.insert(p);
      visit(*v);
      open_.erase(p);
    }
  }

  bool isShared(const void* p) const {
    auto it = counts_.find(p);
    return it != counts_.end() && it->second > 1;
  }

 private:
  std::unordered_map<const void*, int> counts_;
  // The objects on the path from the root to the current one, not all those seen so far.
  std::unordered_set<const void*> open_;
};

class RecordWriter {
 public:
  explicit RecordWriter(const ShareCounter& shares) : shares_(shares) {}

  template <class T>
  void value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      out_.boolean(v);
    } else if constexpr (kIsInteger<T>) {
      // Signed and unsigned values take separate calls because no single 64-bit type holds both -1
      // and 18446744073709551615.
      if constexpr (std::is_signed_v<T>)
        out_.integer(v);
      else
        out_.unsignedInteger(v);
    } else if constexpr (std::is_same_v<T, float>) {
      out_.floatValue(v);
    } else if constexpr (std::is_same_v<T, double>) {
      out_.doubleValue(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      out_.string(v);
    } else if constexpr (SerialRecord<T>) {
      out_.beginObject();
      members(v);
      out_.endObject();
    } else if constexpr (Optional<T>::value) {
      if (v)
        value(*v);
      else
        out_.null();
    } else if constexpr (Vector<T>::value || FixedArray<T>::value) {
      using Item = typename std::conditional_t<Vector<T>::value, Vector<T>, FixedArray<T>>::Item;
      out_.beginArray();
      // The cast turns std::vector<bool>'s proxies into plain values.
      for (const auto& item : v) value(static_cast<const Item&>(item));
      out_.endArray();
    } else if constexpr (Map<T>::value) {
      using Key = typename Map<T>::Key;
      checkMapKey<Key>();
      if constexpr (std::is_same_v<Key, std::string>) {
        out_.beginObject();
        for (const auto& [k, item] : v) {
          out_.key(k);
          value(item);
        }
        out_.endObject();
      } else {
        // Integer keys cannot be JSON member names as numbers, so a map of 3 to true becomes
        // [{"Key":3,"Value":true}].
        out_.beginArray();
        for (const auto& [k, item] : v) {
          out_.beginObject();
          out_.key("Key");
          value(k);
          out_.key("Value");
          value(item);
          out_.endObject();
        }
        out_.endArray();
      }
    } else if constexpr (Shared<T>::value) {
      shared(v);
    } else {
      // The condition depends on T, so it fails only when this branch is instantiated, for example
      // for a plain char member.
      static_assert(kUnsupported<T>, "this member type has no record form (see engine/serial/value_kinds.hpp)");
    }
  }

  std::string take() { return out_.take(); }

 private:
  // Writes the name and value pairs without the braces, which lets shared() add "$id" inside the
  // same object.
  template <class R>
  void members(const R& record) {
    static_assert(checkRecord<R>());
    std::apply(
        [&](const auto&... f) {
          ((out_.key(f.name), value(record.*(f.member))), ...);
        },
        R::serialFields());
  }

  template <class R>
  void shared(const std::shared_ptr<R>& p) {
    if (!p) return out_.null();
    if (!shares_.isShared(p.get())) return value(*p);
    auto known = ids_.find(p.get());
    if (known != ids_.end()) {
      out_.beginObject();
      out_.key("$ref");
      out_.string(known->second);
      out_.endObject();
      return;
    }
    const std::string id = std::to_string(ids_.size() + 1);
    // The id is stored before the members are written, so a shared object nested inside takes the
    // next number: the outer one is "1" and the inner "2", although the inner "$id" appears
    // earlier in the text.
    ids_.emplace(p.get(), id);
    out_.beginObject();
    members(*p);
    out_.key("$id");
    out_.string(id);
    out_.endObject();
  }

  // Held by reference, so the counter must outlive the writer.
  const ShareCounter& shares_;
  std::unordered_map<const void*, std::string> ids_;
  JsonTextWriter out_;
};

}  // namespace detail

// The compact JSON text of a record, without a byte-order mark. Shared objects reached more than
// once are numbered "1", "2", ... in writing order; the number follows the object's own members.
template <SerialRecord T>
std::string writeJson(const T& record) {
  detail::ShareCounter shares;
  shares.visit(record);
  detail::RecordWriter writer(shares);
  writer.value(record);
  return writer.take();
}

}  // namespace eng::serial
