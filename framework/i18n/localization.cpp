/*
 * Holds the texts of one region at a time: useRegion replaces the whole table from the region's
 * file and then announces the change on the bus, and text falls back to the key.
 */
#include "framework/i18n/localization.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/events/event_bus.hpp"

namespace fw {

Localization::Localization(AssetLoader& assets, EventBus& bus) : assets_(assets), bus_(bus) {}

void Localization::useRegion(const std::string& region) {
  region_ = region;
  loadTable(region);
  // Sent after the load, so handlers already read the new texts; it is sent even when no table was
  // found.
  bus_.emit(kRegionEvent, kFrameworkGroup, region_);
}

void Localization::loadTable(const std::string& region) {
  // Cleared before reading: a missing or malformed file leaves no texts of the former region, and
  // those from setText go too.
  table_.clear();
  auto text = assets_.readText("Assets/Asset/I18N/" + region + ".json");
  if (!text) return;
  auto table = parseTable(*text);
  if (!table) {
    eng::Log::warning("[I18N] table for region {} is not a JSON object", region);
    return;
  }
  table_ = std::move(*table);
}

std::optional<Localization::Table> Localization::parseTable(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  Table table;
  for (auto& [group, entries] : doc.items()) {
    if (!entries.is_object()) continue;
    for (auto& [key, value] : entries.items())
      if (value.is_string()) table[group][key] = value.get<std::string>();
  }
  return table;
}

std::string Localization::text(const std::string& key, const std::string& group) const {
  auto g = table_.find(group);
  if (g != table_.end()) {
    auto k = g->second.find(key);
    if (k != g->second.end()) return k->second;
  }
  return key;
}

void Localization::setText(const std::string& group, const std::string& key, std::string text) {
  table_[group][key] = std::move(text);
}

}  // namespace fw
