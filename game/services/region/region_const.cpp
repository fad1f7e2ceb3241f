/*
 * Translates between region codes, font names and engine language names, and reads the device's
 * language and package identifier from the platform. The two tables are built on first use and not
 * changed afterwards. A font or language lookup that misses falls back to the default region,
 * while the package identifier decides the configuration file's name.
 */
#include "game/services/region/region_const.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/native/device_info.hpp"

namespace game {
namespace {

// Each region suffix declared in RegionConst has an entry. The default region must stay among
// them, because GetFontName reads it with at(), which throws on a missing key.
const std::map<std::string, std::string, std::less<>>& fontNames() {
  static const std::map<std::string, std::string, std::less<>> kFonts = [] {
    std::map<std::string, std::string, std::less<>> m;
    m[RegionConst::Region_suffix_th] = "LanguageThai";
    m[RegionConst::Region_suffix_jp] = "Language_jp";
    m[RegionConst::Region_suffix_zh_tw] = "Language_jp";
    m[RegionConst::Region_suffix_kr] = "Language_kr";
    for (const char* r : {RegionConst::Region_suffix_en, RegionConst::Region_suffix_id, RegionConst::Region_suffix_ru,
                          RegionConst::Region_suffix_vi, RegionConst::Region_suffix_ar, RegionConst::Region_suffix_tr,
                          RegionConst::Region_suffix_ph, RegionConst::Region_suffix_de, RegionConst::Region_suffix_es,
                          RegionConst::Region_suffix_fr, RegionConst::Region_suffix_br_pt})
      m[r] = "LanguageTw";
    return m;
  }();
  return kFonts;
}

// Keys are matched exactly, case included: "Thai" gives "th", but "thai" misses and ToString
// answers "en".
const std::map<std::string, std::string, std::less<>>& systemLanguages() {
  static const std::map<std::string, std::string, std::less<>> kLanguages = {
      {"English", RegionConst::Region_suffix_en},
      {"Indonesian", RegionConst::Region_suffix_id},
      {"Thai", RegionConst::Region_suffix_th},
      {"Japanese", RegionConst::Region_suffix_jp},
      {"Russian", RegionConst::Region_suffix_ru},
      {"Vietnamese", RegionConst::Region_suffix_vi},
      {"Arabic", RegionConst::Region_suffix_ar},
      {"Turkish", RegionConst::Region_suffix_tr},
      {"Finnish", RegionConst::Region_suffix_ph},
      {"German", RegionConst::Region_suffix_de},
      {"Spanish", RegionConst::Region_suffix_es},
      {"Korean", RegionConst::Region_suffix_kr},
      {"French", RegionConst::Region_suffix_fr},
      {"ChineseTraditional", RegionConst::Region_suffix_zh_tw},
      {"Portuguese", RegionConst::Region_suffix_br_pt},
  };
  return kLanguages;
}

}  // namespace

std::string RegionConst::GetFontName(const std::string& region) {
  const auto& fonts = fontNames();
  if (auto it = fonts.find(region); it != fonts.end()) return it->second;
  eng::Log::error("_dicFonstName 不存在：{}  使用默认：en", region);
  return fonts.at(RegionDefault);
}

std::string RegionConst::SystemLan() { return eng::native::platformDeviceInfo().systemLanguage(); }

std::string RegionConst::ToString(const std::string& systemLanguage) {
  const auto& languages = systemLanguages();
  auto it = languages.find(systemLanguage);
  return it == languages.end() ? std::string(RegionDefault) : it->second;
}

std::string RegionConst::PrasePackageName(std::string_view packageName) {
  const std::string_view fixed = identifierFixedPart;
  // Just the length is compared, and it also keeps substr from throwing on a short identifier. The
  // fixed part has 21 characters, so a 24-character identifier ending in "_th" yields "_th", and
  // one of exactly 21 yields an empty string.
  if (packageName.size() < fixed.size()) return {};
  return std::string(packageName.substr(fixed.size()));
}

std::string RegionConst::GetSimpleConfigFileName() {
  const std::string rest = PrasePackageName(eng::native::platformDeviceInfo().applicationIdentifier());
  // An identifier with nothing after the fixed part uses the English file. Otherwise the rest goes
  // in as it stands, so it has to bring its own separator: "_th" gives a name ending in
  // "_th.json".
  if (rest.empty()) return "ZeltraSDKConfig_en.json";
  return "ZeltraSDKConfig" + rest + ".json";
}

std::string PlatformRegion::CurrentAndroidLanguage() {
  const auto& device = eng::native::platformDeviceInfo();
  // The country is tested before the language, so any locale set to "TW" gives "zh-tw", whatever
  // its language. Other locales return the device's language code as reported, without passing
  // through the region tables.
  if (device.localeCountry() == "TW") return RegionConst::Region_suffix_zh_tw;
  return device.localeLanguage();
}

std::string PlatformRegion::GetSystemLanguage() { return eng::native::platformDeviceInfo().systemLanguage(); }

}  // namespace game
