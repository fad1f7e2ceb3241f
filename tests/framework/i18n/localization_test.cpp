// Localisation tables: what a table file gives, and what a damaged one leaves.
#include "framework/i18n/localization.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/assets/asset_loader.hpp"
#include "framework/events/event_bus.hpp"
#include "tests/support/temp_folder.hpp"

using fw::Localization;

namespace {

TEST(LocalizationTable, KeepsOnlyTextEntriesOfObjectGroups) {
  const auto table = Localization::parseTable(
      R"({"common":{"Collect":"Collect","n":1,"z":null,"list":["x"]},"empty":{},"flat":"x","Korvex":{"ok":"OK"}})");
  ASSERT_TRUE(table);
  // The number, null and array inside "common" are dropped singly, while "flat" is no object and
  // "empty" has no text, so neither leaves a group behind.
  EXPECT_EQ(*table, (Localization::Table{{"Korvex", {{"ok", "OK"}}}, {"common", {{"Collect", "Collect"}}}}));
}

TEST(LocalizationTable, RefusesTextsThatAreNotOneObject) {
  // In order: no value, an array, a bare string, an unclosed object, a second value after the
  // first, and a byte that is not valid UTF-8.
  for (const char* text : {"", "[]", "\"common\"", "{\"common\":{}", "{} {}", "{\"a\":\"\xff\"}"})
    EXPECT_FALSE(Localization::parseTable(text)) << text;
}

TEST(LocalizationTable, DamagedRegionFileLeavesKeysReadingAsThemselves) {
  test_support::TempFolder root;
  std::filesystem::create_directories(root / "Asset/I18N");
  std::ofstream(root / "Asset/I18N/en.json") << R"({"common":{"Collect":"Take it"}})";
  // Cut off where the value should start, so the whole file fails to parse; the temporary stream
  // closes at the semicolon, before anything reads it.
  std::ofstream(root / "Asset/I18N/fr.json") << R"({"common":{"Collect":)";
  fw::AssetLoader assets(root.path().string());
  fw::EventBus bus;
  Localization i18n(assets, bus);
  i18n.useRegion("en");
  EXPECT_EQ(i18n.text("Collect"), "Take it");
  i18n.useRegion("fr");
  EXPECT_EQ(i18n.text("Collect"), "Collect") << "nothing of the previous region stays";
}

}  // namespace
