#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/free_heap.hpp"

namespace eng {
namespace {

// Blocks freed between blocks still in use leave whole free pages inside the heap, which the C
// library keeps until it is asked to hand them back.
TEST(FreeHeap, PagesFreedInsideTheHeapGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "the C library's own heap is not the one in use";
#else
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 4000; ++i) {
    blocks.emplace_back(new char[16 * 1024]);
    blocks.back()[0] = static_cast<char>(i);
  }
  // Every other block freed: 32 MB of free pages between the ones kept.
  for (std::size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();
  EXPECT_TRUE(releaseFreeHeap());
#endif
}

}  // namespace
}  // namespace eng
