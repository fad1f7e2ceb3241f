/*
 * Checks where the desktop data folder goes: under XDG_DATA_HOME when that is an absolute path,
 * otherwise under .local/share in HOME. The last path part defaults to tapmerge.
 */
#include "engine/io/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using eng::io::desktopDataFolder;

// Each test runs in a process of its own under ctest, so changing the environment is contained.
TEST(DesktopDataFolder, UsesXdgDataHomeWhenItIsAnAbsolutePath) {
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(desktopDataFolder(), std::filesystem::path("/srv/data/tapmerge"));
  EXPECT_EQ(desktopDataFolder("other"), std::filesystem::path("/srv/data/other"));
}

TEST(DesktopDataFolder, FallsBackToTheHomeFolderWhenXdgDataHomeIsUnsetEmptyOrRelative) {
  setenv("HOME", "/home/player", 1);
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(desktopDataFolder(), std::filesystem::path("/home/player/.local/share/tapmerge"));
  // An empty value counts as unset, and a relative one is ignored rather than resolved against the
  // working directory.
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(desktopDataFolder(), std::filesystem::path("/home/player/.local/share/tapmerge"));
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(desktopDataFolder(), std::filesystem::path("/home/player/.local/share/tapmerge"));
}
