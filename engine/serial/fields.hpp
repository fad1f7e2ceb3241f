#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

// How a record type declares its saved members. One declaration drives both the writer and the
// reader, so the two cannot drift apart:
//
//   struct GameEntity : BaseEntity {
//     std::int32_t Score = 0;
//     std::int64_t DesBall = 0;
//     static constexpr auto serialFields() {
//       using eng::serial::field;
//       return eng::serial::fields(field("Score", &GameEntity::Score), field("DesBall", &GameEntity::DesBall),
//                                  BaseEntity::serialFields());  // the base's members come last
//     }
//   };
//
// Members are written in the order listed; the reader matches them by name in any order.

namespace eng::serial {

template <class Owner, class Member>
struct Field {
  std::string_view name;
  Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

namespace detail {
template <class X>
struct IsTuple : std::false_type {};
template <class... Xs>
struct IsTuple<std::tuple<Xs...>> : std::true_type {};

template <class X>
constexpr auto asTuple(const X& x) {
  if constexpr (IsTuple<X>::value)
    return x;
  else
    return std::tuple<X>{x};
}
}  // namespace detail

// Builds a member list from fields; a member list given as an argument (a base record's) is
// spliced in at that place.
template <class... Xs>
constexpr auto fields(const Xs&... xs) {
  return std::tuple_cat(detail::asTuple(xs)...);
}

// A record: a class with a constexpr member list. It also needs a constructor without
// arguments, since reading starts from a new record and sets the members that the text holds.
template <class T>
concept SerialRecord = std::is_class_v<T> && std::is_default_constructible_v<T> && requires { T::serialFields(); };

namespace detail {
template <class Tuple>
constexpr bool namesAreUsable(const Tuple& list) {
  return std::apply(
      [](const auto&... f) {
        constexpr std::size_t n = sizeof...(f);
        const std::array<std::string_view, n> names{f.name...};
        for (std::size_t i = 0; i < n; ++i) {
          // "$id" and "$ref" mark shared objects in the text; a member may not take those names.
          if (names[i].empty() || names[i] == "$id" || names[i] == "$ref") return false;
          for (std::size_t j = i + 1; j < n; ++j)
            if (names[i] == names[j]) return false;
        }
        return true;
      },
      list);
}

template <class T, class... Owners, class... Members>
constexpr bool membersBelongTo(const std::tuple<Field<Owners, Members>...>&) {
  return (std::is_base_of_v<Owners, T> && ...);
}

template <SerialRecord T>
constexpr bool checkRecord() {
  constexpr auto list = T::serialFields();
  static_assert(namesAreUsable(list), "a record's member names must be unique, non-empty and not \"$id\" or \"$ref\"");
  static_assert(membersBelongTo<T>(list),
                "every member of a record's list must be a member of the record or of one of its bases");
  return true;
}
}  // namespace detail

// Calls fn(name, member) for every listed member of the record, in writing order.
template <SerialRecord T, class Fn>
void forEachField(T& record, Fn&& fn) {
  static_assert(detail::checkRecord<std::remove_const_t<T>>());
  std::apply([&](const auto&... f) { (fn(f.name, record.*(f.member)), ...); }, std::remove_const_t<T>::serialFields());
}

}  // namespace eng::serial
