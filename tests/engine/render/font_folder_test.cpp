/*
 * Checks where a font library looks for its files: the assets folder by default, a folder set on
 * one library, or a default set for libraries made later. Availability and measured width serve as
 * proof that a face could really be loaded. The program-wide default is shared by the tests in
 * this process, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font.hpp"
#include "tests/support/fixture_files.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

TEST(FontFolder, TheDefaultFontsShipInTheAssetsFolderWithTheirLicence) {
  FontLibrary fonts;
  const fs::path shipped = test_support::sourceDir() / "assets" / "Fonts";
  // Comparing as paths goes component by component, so a doubled separator in either string makes
  // no difference.
  EXPECT_EQ(fs::path(FontLibrary::buildFolder()), shipped);
  EXPECT_EQ(fs::path(fonts.folder()), shipped);
  EXPECT_EQ(fs::path(fonts.defaultPath(FontWeight::Regular)), shipped / "DejaVuSans.ttf");
  EXPECT_EQ(fs::path(fonts.defaultPath(FontWeight::Bold)), shipped / "DejaVuSans-Bold.ttf");
  EXPECT_TRUE(fs::is_regular_file(shipped / "LICENSE"));
  for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
    TextStyle style;
    style.weight = w;
    EXPECT_TRUE(fonts.available(style)) << fonts.defaultPath(w);
    EXPECT_GT(fonts.measure(style, "2048").width, 0);
  }
}

TEST(FontFolder, TheFontsAreReadFromTheFolderTheProgramNames) {
  test_support::TempFolder folder;
  // Copying the regular face alone lets one library show both outcomes, a face found and a face
  // missing.
  fs::copy_file(test_support::sourceDir() / "assets/Fonts/DejaVuSans.ttf", folder / "DejaVuSans.ttf");
  FontLibrary fonts;
  fonts.setFolder(folder.path().string());
  // The capture has to exist before the bold face is looked up, or the message would be missed.
  test_support::LogCapture logs;
  TextStyle regular;
  EXPECT_TRUE(fonts.available(regular));
  EXPECT_GT(fonts.measure(regular, "Level").width, 0);
  // The folder lacks the bold face: nothing is drawn, and the log names the file it looked for.
  TextStyle bold;
  bold.weight = FontWeight::Bold;
  EXPECT_FALSE(fonts.available(bold));
  EXPECT_EQ(fonts.measure(bold, "Level").width, 0);
  EXPECT_TRUE(logs.contains((folder / "DejaVuSans-Bold.ttf").string()));
}

TEST(FontFolder, NewLibrariesStartFromTheDefaultFolderTheProgramSets) {
  // Kept as a string of its own, because the next line replaces the default it was read from.
  const std::string before = FontLibrary::defaultFolder();
  FontLibrary::setDefaultFolder("/nonexistent/Fonts");
  FontLibrary fonts;
  // The checks up to the restore are EXPECT, not ASSERT: a failure must not return early and leave
  // the bad folder for later tests.
  EXPECT_EQ(fonts.folder(), "/nonexistent/Fonts");
  EXPECT_EQ(fonts.defaultPath(FontWeight::Regular), "/nonexistent/Fonts/DejaVuSans.ttf");
  FontLibrary::setDefaultFolder(before);
  EXPECT_EQ(FontLibrary().folder(), before);
}

}  // namespace
}  // namespace eng::test
