#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

// Every byte of a file as it lies on disk ("" when it cannot be opened).
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
