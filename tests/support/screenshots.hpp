#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/render_system.hpp"

namespace testing_support {

// The pictures a window test takes, saved as <folder>/<prefix><name>.png. They go to
// $TAPMERGE_SCREENS_DIR when set (where the docs' pictures are made), else to the test's data
// folder.
class Screenshots {
 public:
  Screenshots(const std::string& dataFolder, std::string prefix) : prefix_(std::move(prefix)) {
    const char* dir = std::getenv("TAPMERGE_SCREENS_DIR");
    folder_ = dir ? std::filesystem::path(dir) : std::filesystem::path(dataFolder);
  }

  // Saves what the window shows now; a picture under a kilobyte is a blank or broken one.
  void save(eng::RenderSystem& render, std::string_view name) const {
    const auto path = folder_ / (prefix_ + std::string(name) + ".png");
    ASSERT_TRUE(render.device().saveScreenshot(path.string())) << name;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
  }

 private:
  std::string prefix_;
  std::filesystem::path folder_;
};

}  // namespace testing_support
