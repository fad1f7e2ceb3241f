#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serial/fields.hpp"
#include "engine/serial/ordered_map.hpp"

// Which C++ types a record member may have, and how each maps onto JSON:
//   bool                                 true / false
//   integers (8 to 64 bits, not char)    plain decimal digits
//   float, double                        the float text rule (json_text.hpp)
//   std::string                          a JSON text
//   std::optional<X>                     null, or X
//   std::vector<X>, std::array<X, N>     an array (a std::array must hold exactly N items)
//   std::map / OrderedMap, text keys     an object with those keys
//   std::map / OrderedMap, integer keys  an array of {"Key": key, "Value": value}
//   a record (see fields.hpp)            an object of its members
//   std::shared_ptr<record>              null, or the record; one object reached from several
//                                        places is written once with "$id", then as {"$ref": id}

namespace eng::serial::detail {

// Plain char is a character, not a number; signed and unsigned char are the 8-bit integers.
template <class T>
inline constexpr bool kIsCharacter = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                                     std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;
template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !kIsCharacter<T>;

template <class T>
struct Optional : std::false_type {};
template <class X>
struct Optional<std::optional<X>> : std::true_type {
  using Inner = X;
};

template <class T>
struct Vector : std::false_type {};
template <class X, class A>
struct Vector<std::vector<X, A>> : std::true_type {
  using Item = X;
};

template <class T>
struct FixedArray : std::false_type {};
template <class X, std::size_t N>
struct FixedArray<std::array<X, N>> : std::true_type {
  using Item = X;
  static constexpr std::size_t size = N;
};

template <class T>
struct Map : std::false_type {};
template <class K, class V, class C, class A>
struct Map<std::map<K, V, C, A>> : std::true_type {
  using Key = K;
  using Value = V;
};
template <class K, class V>
struct Map<OrderedMap<K, V>> : std::true_type {
  using Key = K;
  using Value = V;
};

template <class T>
struct Shared : std::false_type {};
template <class X>
struct Shared<std::shared_ptr<X>> : std::true_type {
  using Inner = X;
};

// Names the type in a failed static_assert.
template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
constexpr void checkMapKey() {
  static_assert(std::is_same_v<T, std::string> || kIsInteger<T>, "a saved dictionary's keys must be texts or integers");
}

template <class T>
constexpr void checkShared() {
  static_assert(SerialRecord<T>, "std::shared_ptr members must point to records (types with serialFields())");
}

// A distinct address per record type, to check that a "$ref" names an object of the right type.
template <class T>
inline constexpr char kTypeTag = 0;

}  // namespace eng::serial::detail
