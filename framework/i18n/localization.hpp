#pragma once
#include <map>
#include <string>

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

  Localization(AssetLoader& assets, EventBus& bus);

  const std::string& region() const { return region_; }
  void useRegion(const std::string& region);
  std::string text(const std::string& key, const std::string& group = kCommonGroup) const;
  void setText(const std::string& group, const std::string& key, std::string text);

 private:
  void loadTable(const std::string& region);
  AssetLoader& assets_;
  EventBus& bus_;
  std::string region_;
  std::map<std::string, std::map<std::string, std::string>> table_;
};

}  // namespace fw
