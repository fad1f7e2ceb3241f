#pragma once
#include <string>
#include <string_view>

namespace eng {

// A tag name turned into a number once, so that a comparison made for every contact or every
// object is one of integers. The same name gives the same id throughout the process.
class TagId {
 public:
  TagId() = default;  // "Untagged"
  static TagId of(std::string_view name);

  const std::string& name() const;
  int value() const { return value_; }
  bool operator==(const TagId&) const = default;

 private:
  explicit TagId(int value) : value_(value) {}
  int value_ = 0;
};

}  // namespace eng
