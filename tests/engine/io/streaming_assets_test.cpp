/*
 * Checks reading files below the assets folder of a root directory, using real files in a
 * temporary root. A path must stay inside that folder: otherwise pathOf() returns an empty path,
 * and exists() and read() refuse it as well.
 */
#include "engine/io/streaming_assets.hpp"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"

using eng::io::FileRead;
using eng::io::StreamingAssets;
using test_support::TempFolder;

TEST(StreamingAssets, ReadsFilesUnderTheAssetsFolderOfTheRoot) {
  TempFolder root;
  std::filesystem::create_directories(root / "assets/Asset/Configs");
  ASSERT_TRUE(eng::io::writeFileAtomic(root / "assets/Asset/Configs/Tasks.json", "[]").ok());
  ASSERT_TRUE(eng::io::writeFileAtomic(root / "secret", "no").ok());
  const StreamingAssets assets(root.path());
  EXPECT_EQ(assets.folder(), root / "assets");
  EXPECT_TRUE(assets.exists("Asset/Configs/Tasks.json"));
  // A folder does not count as an existing asset.
  EXPECT_FALSE(assets.exists("Asset/Configs"));
  EXPECT_FALSE(assets.exists("Asset/Configs/None.json"));
  const FileRead r = assets.read("Asset/Configs/Tasks.json");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.bytes, "[]");
  EXPECT_EQ(assets.read("Asset/Configs/None.json").status, FileRead::Status::NotFound);
}

TEST(StreamingAssets, RefusesPathsThatLeaveTheAssetsFolder) {
  TempFolder root;
  std::filesystem::create_directories(root / "assets");
  ASSERT_TRUE(eng::io::writeFileAtomic(root / "secret", "no").ok());
  const StreamingAssets assets(root.path());
  // "Asset/../../secret" goes down one level and up two, so it ends at the file beside the assets
  // folder, which does exist. The refusal therefore comes from the path.
  for (const char* bad : {"../secret", "Asset/../../secret", "", "/etc/passwd"}) {
    EXPECT_TRUE(assets.pathOf(bad).empty()) << bad;
    EXPECT_FALSE(assets.exists(bad)) << bad;
    EXPECT_FALSE(assets.read(bad).ok()) << bad;
  }
}
