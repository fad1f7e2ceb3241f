/*
 * Puts something other than a regular file where a data file belongs, and checks that the loader's
 * three ways of reaching it fail while together logging a single line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/assets/asset_loader.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/not_a_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

TEST(AssetFiles, WhatStandsInADataFilesPlaceCountsAsMissingAndIsSaidOnce) {
  for (const auto kind : test_support::kNotAFileKinds) {
    SCOPED_TRACE(toString(kind));
    // A fresh folder, loader and log for each kind, so one kind's warning can't count towards the
    // next.
    test_support::TempFolder root;
    ASSERT_TRUE(test_support::putInPlace(root / "Asset/Configs/Tasks.json", kind));
    // std::ofstream makes no folders, so Asset/Configs must exist by now. The temporary closes at
    // the semicolon, which flushes the text before it is read.
    std::ofstream(root / "Asset/Configs/Other.json") << "[]";
    fw::AssetLoader assets(root.path().string());
    test_support::LogCapture logs;

    EXPECT_FALSE(assets.filePath("Assets/Asset/Configs/Tasks.json"));
    EXPECT_FALSE(assets.readText("Assets/Asset/Configs/Tasks.json"));
    EXPECT_FALSE(assets.readBytes("Assets/Asset/Configs/Tasks.json"));
    EXPECT_EQ(assets.readText("Assets/Asset/Configs/Other.json"), "[]");

    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("asset Assets/Asset/Configs/Tasks.json cannot be read: " +
                                 (root / "Asset/Configs/Tasks.json").string() + " is " + toString(kind) +
                                 ", not a regular file"),
              std::string::npos)
        << logs.lines[0];
  }
}

}  // namespace
