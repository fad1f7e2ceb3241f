#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace screens_testing {

// Values read once a frame while a tween runs, at a fixed frame time: a linear ease moves them by
// equal steps, any other ease by steps that grow or shrink.
inline void expectEvenSteps(const std::vector<float>& values, const std::string& what) {
  ASSERT_GE(values.size(), 4u) << what;
  const float step = (values.back() - values.front()) / static_cast<float>(values.size() - 1);
  ASSERT_GT(std::abs(step), 1e-5f) << what << " did not move";
  for (std::size_t i = 1; i < values.size(); ++i)
    EXPECT_NEAR(values[i] - values[i - 1], step, std::abs(step) * 0.02f) << what << ", step " << i;
}

}  // namespace screens_testing
