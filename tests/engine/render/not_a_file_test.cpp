// A font or picture file whose place holds a FIFO, a folder or a socket is refused at once and
// named in the log; nothing waits on it.
#include <gtest/gtest.h>

#include "engine/render/font.hpp"
#include "engine/render/image.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/not_a_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace eng::test {
namespace {

TEST(NotAFile, AFontInItsPlaceIsRefusedAndNamed) {
  for (const auto kind : test_support::kNotAFileKinds) {
    SCOPED_TRACE(toString(kind));
    test_support::TempFolder folder;
    ASSERT_TRUE(test_support::putInPlace(folder / "DejaVuSans.ttf", kind));
    FontLibrary fonts;
    fonts.setFolder(folder.path().string());
    test_support::LogCapture logs;

    EXPECT_FALSE(fonts.available(TextStyle{}));
    EXPECT_EQ(fonts.measure(TextStyle{}, "2048").width, 0);

    EXPECT_TRUE(logs.contains((folder / "DejaVuSans.ttf").string() + " is " + toString(kind) + ", not a regular file"));
  }
}

TEST(NotAFile, APictureInItsPlaceIsRefusedAndNamed) {
  for (const auto kind : test_support::kNotAFileKinds) {
    SCOPED_TRACE(toString(kind));
    test_support::TempFolder folder;
    ASSERT_TRUE(test_support::putInPlace(folder / "shot.png", kind));
    test_support::LogCapture logs;

    const Image image = loadPng((folder / "shot.png").string());

    EXPECT_EQ(image.width(), 0);
    EXPECT_TRUE(logs.contains((folder / "shot.png").string() + " is " + toString(kind) + ", not a regular file"));
  }
}

}  // namespace
}  // namespace eng::test
