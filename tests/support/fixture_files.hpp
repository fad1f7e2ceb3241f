#pragma once
// Fixture files live under tests/fixtures/. ctest sets TAPMERGE_SOURCE_DIR; a test program run by
// hand falls back to the source tree this header sits in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace test_support {

inline std::filesystem::path sourceDir() {
  if (const char* dir = std::getenv("TAPMERGE_SOURCE_DIR"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::filesystem::path fixturePath(std::string_view relative) { return sourceDir() / "tests" / "fixtures" / relative; }

// The bytes of a fixture; fails the test (and returns "") when it cannot be read.
inline std::string readFixture(std::string_view relative) {
  std::ifstream in(fixturePath(relative), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing fixture " << fixturePath(relative);
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares bytes with a golden file. With TAPMERGE_UPDATE_GOLDEN=1 the file is rewritten instead,
// for a deliberate change of a format; review the diff before keeping it.
inline void expectGolden(std::string_view relative, const std::string& actual) {
  if (const char* update = std::getenv("TAPMERGE_UPDATE_GOLDEN"); update && std::string_view(update) == "1") {
    std::ofstream(fixturePath(relative), std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, readFixture(relative)) << "golden file " << relative;
}

}  // namespace test_support
