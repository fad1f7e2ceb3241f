#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace eng {

// The name a tween or sequence can be found and killed by: a number or a text. The number 5 and
// the text "5" are different ids; an empty id matches nothing.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int v) : value_(static_cast<std::int64_t>(v)) {}     // NOLINT: ids read best as plain values
  TweenId(std::int64_t v) : value_(v) {}                       // NOLINT
  TweenId(std::string v) : value_(std::move(v)) {}             // NOLINT
  TweenId(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, std::int64_t, std::string> value_;
};

}  // namespace eng
