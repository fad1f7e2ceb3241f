#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Named drawing layers in back-to-front order. "Default" always exists, first; a game adds its
// own after it (or before a named one).
class SortingLayers {
 public:
  static constexpr const char* kDefault = "Default";
  SortingLayers() : names_{kDefault} {}

  // Appends a layer (drawn above every earlier one); returns its index. Adding an existing name
  // keeps its place.
  int add(std::string name);
  // Inserts a layer just below `before` (appended when `before` is unknown).
  int insertBefore(std::string name, std::string_view before);
  // -1 for an unknown name.
  int indexOf(std::string_view name) const;
  // The drawing rank of a renderer's layer name; unknown names draw as "Default" (logged once).
  int rankOf(std::string_view name);
  const std::vector<std::string>& names() const { return names_; }
  // Changes whenever a layer is added, so that ranks worked out before can be worked out again.
  int revision() const { return revision_; }

 private:
  std::vector<std::string> names_;
  std::set<std::string, std::less<>> reported_;
  int revision_ = 0;
};

}  // namespace eng
