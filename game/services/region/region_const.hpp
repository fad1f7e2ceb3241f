#pragma once
#include <string>
#include <string_view>

namespace game {

// Region codes, their font and atlas names, the device language and the name of the native SDK's
// configuration file.
struct RegionConst {
  static constexpr const char* identifierFixedPart = "com.Pellmark.Linkmore";
  static constexpr const char* RegionDefault = "en";

  static constexpr const char* Region_suffix_en = "en";
  static constexpr const char* Region_suffix_id = "id";
  static constexpr const char* Region_suffix_th = "th";
  static constexpr const char* Region_suffix_br_pt = "br-pt";
  static constexpr const char* Region_suffix_jp = "jp";
  static constexpr const char* Region_suffix_ru = "ru";
  static constexpr const char* Region_suffix_vi = "vi";
  static constexpr const char* Region_suffix_ar = "ar";
  static constexpr const char* Region_suffix_tr = "tr";
  static constexpr const char* Region_suffix_zh_tw = "zh-tw";
  static constexpr const char* Region_suffix_ph = "ph";
  static constexpr const char* Region_suffix_de = "de";
  static constexpr const char* Region_suffix_es = "es";
  static constexpr const char* Region_suffix_kr = "kr";
  static constexpr const char* Region_suffix_fr = "fr";

  static constexpr const char* Atlas_Prefix = "AtalsRegion_";

  // The game shows English whatever the device language.
  static std::string GetSystemRegion() { return RegionDefault; }
  // The font asset of a region; an unknown region logs an error and gets the default region's font.
  static std::string GetFontName(const std::string& region);
  static std::string GetAtlasName(const std::string& region) { return Atlas_Prefix + region; }
  // The device's system language by its engine name ("English").
  static std::string SystemLan();
  // The region code of an engine system language; a language outside the table gets the default.
  static std::string ToString(const std::string& systemLanguage);
  static std::string GetSimpleConfigFileName();
  // The package identifier without the fixed part's length of leading characters; empty when it
  // is not even that long.
  static std::string PrasePackageName(std::string_view packageName);
};

// The device's language as the phone's locale tells it.
struct PlatformRegion {
  // The default locale: "zh-tw" for the country "TW", otherwise its language code.
  static std::string CurrentAndroidLanguage();
  static std::string GetCurrentLanguage() { return CurrentAndroidLanguage(); }
  // The engine's system language by its name.
  static std::string GetSystemLanguage();
};

}  // namespace game
