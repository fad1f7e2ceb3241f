#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class AssetLoader;
class EventBus;

// Texts by key and group for the current region. Tables are JSON files
// "Assets/Asset/I18N/<region>.json" of the form {"group": {"key": "text"}}; a key without a text
// reads as itself. Changing the region raises "I18N.OnUseRegion" in the group "Korvex".
class Localization {
 public:
  static constexpr const char* kRegionEvent = "I18N.OnUseRegion";
  static constexpr const char* kFrameworkGroup = "Korvex";
  static constexpr const char* kCommonGroup = "common";

  // Texts by group, then by key.
  using Table = std::map<std::string, std::map<std::string, std::string>>;

  Localization(AssetLoader& assets, EventBus& bus);

  // Reads a table file's text: none when it is not a JSON object; groups that are not objects and
  // entries that are not texts are left out.
  static std::optional<Table> parseTable(std::string_view text);

  const std::string& region() const { return region_; }
  void useRegion(const std::string& region);
  std::string text(const std::string& key, const std::string& group = kCommonGroup) const;
  void setText(const std::string& group, const std::string& key, std::string text);

 private:
  void loadTable(const std::string& region);
  AssetLoader& assets_;
  EventBus& bus_;
  std::string region_;
  Table table_;
};

}  // namespace fw
