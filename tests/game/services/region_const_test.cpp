/*
 * Checks the font, atlas and configuration names chosen for a region, and the language strings
 * taken from the device. Tests that depend on the device install a desktop one for the whole
 * process and change its fields between calls, so each lookup has to read the current values.
 */
#include "game/services/region/region_const.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/native/device_info.hpp"
#include "tests/support/log_capture.hpp"

using game::PlatformRegion;
using game::RegionConst;

namespace {

// The test keeps a shared pointer to the installed device, so it can alter the fields later. The
// destructor uninstalls it, so one test's values do not reach the next.
struct DeviceScope {
  std::shared_ptr<eng::native::DesktopDeviceInfo> device = std::make_shared<eng::native::DesktopDeviceInfo>();
  DeviceScope() { eng::native::setPlatformDeviceInfo(device); }
  ~DeviceScope() { eng::native::setPlatformDeviceInfo(nullptr); }
};

TEST(RegionConst, FontsByRegionWithTheDefaultForOthers) {
  struct Case {
    const char* region;
    const char* font;
  };
  const Case cases[] = {{"th", "LanguageThai"}, {"jp", "Language_jp"}, {"zh-tw", "Language_jp"},
                        {"kr", "Language_kr"},  {"en", "LanguageTw"},  {"br-pt", "LanguageTw"},
                        {"fr", "LanguageTw"},   {"ph", "LanguageTw"}};
  for (const auto& c : cases) EXPECT_EQ(RegionConst::GetFontName(c.region), c.font) << c.region;

  // The capture starts after the loop, so the one line in it comes from the lookup of the unknown
  // region.
  test_support::LogCapture log;
  EXPECT_EQ(RegionConst::GetFontName("xx"), "LanguageTw");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "error: _dicFonstName 不存在：xx  使用默认：en");
}

TEST(RegionConst, RegionNamesAndTheSdkConfigurationFile) {
  DeviceScope scope;
  EXPECT_EQ(RegionConst::GetSystemRegion(), "en");
  scope.device->language = "Japanese";
  EXPECT_EQ(RegionConst::GetSystemRegion(), "en") << "English whatever the device says";
  EXPECT_EQ(RegionConst::SystemLan(), "Japanese");
  // System language names become region codes, and a name without an entry, such as Klingon, gives
  // en.
  EXPECT_EQ(RegionConst::ToString("Finnish"), "ph");
  EXPECT_EQ(RegionConst::ToString("ChineseTraditional"), "zh-tw");
  EXPECT_EQ(RegionConst::ToString("Klingon"), "en");
  EXPECT_EQ(RegionConst::GetAtlasName("th"), "AtalsRegion_th");

  EXPECT_EQ(RegionConst::GetSimpleConfigFileName(), "ZeltraSDKConfig_en.json");
  // With the default identifier the file name carries the region, _en. An identifier with a
  // further part puts that part in the name instead, here .br.
  scope.device->identifier = "com.Pellmark.Linkmore.br";
  EXPECT_EQ(RegionConst::GetSimpleConfigFileName(), "ZeltraSDKConfig.br.json");
  // What follows the base package name is returned as it stands, and no dot is needed before it.
  EXPECT_EQ(RegionConst::PrasePackageName("com.Pellmark.LinkmoreXY"), "XY");
  EXPECT_EQ(RegionConst::PrasePackageName("com.short"), "") << "a shorter name is not cut beyond its end";
}

TEST(PlatformRegion, LanguageFromTheLocale) {
  DeviceScope scope;
  // The first call gives the locale alone although a country is set; the second joins zh and TW
  // into zh-tw, in lower case.
  scope.device->locale = "pt";
  scope.device->country = "BR";
  EXPECT_EQ(PlatformRegion::CurrentAndroidLanguage(), "pt");
  scope.device->locale = "zh";
  scope.device->country = "TW";
  EXPECT_EQ(PlatformRegion::GetCurrentLanguage(), "zh-tw");
  scope.device->language = "German";
  EXPECT_EQ(PlatformRegion::GetSystemLanguage(), "German");
}

}  // namespace
