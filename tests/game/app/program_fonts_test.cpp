#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_system.hpp"
#include "tests/support/fixture_files.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// The program draws with the fonts of the assets folder it runs from, whatever the machine has
// installed. The folder is named by a path of its own so that the build's default cannot pass for it.
TEST(ProgramFonts, TheGameDrawsWithTheFontsOfItsAssetsFolder) {
  const std::string assets = (test_support::sourceDir() / "assets" / ".." / "assets").string();
  testing_support::GameHarness::Options options;
  options.configure = [&](game::ProgramOptions& po) { po.assetRoot = assets; };
  testing_support::GameHarness h(options);
  ASSERT_TRUE(h.bootToFirstGame());
  auto& fonts = eng::RenderSystem::of(h.engine()).fonts();
  EXPECT_EQ(fonts.folder(), assets + "/Fonts");
  // The ball and shop pictures paint with libraries of their own, from the same folder.
  EXPECT_EQ(eng::FontLibrary::defaultFolder(), assets + "/Fonts");
  EXPECT_TRUE(fonts.available({.weight = eng::FontWeight::Bold, .size = 40}));
  EXPECT_TRUE(fonts.available({.weight = eng::FontWeight::Regular, .size = 40}));
  eng::FontLibrary::setDefaultFolder(eng::FontLibrary::buildFolder());
}

}  // namespace
