/*
 * Checks that random draws have the requested length, differ from each other and may be empty.
 */
#include "engine/crypto/random_bytes.hpp"

#include <gtest/gtest.h>

using namespace eng::crypto;

TEST(RandomBytes, GivesTheAskedCountAndDiffersBetweenDraws) {
  const Bytes a = randomBytes(32), b = randomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);  // equal by chance with probability 2^-256
  EXPECT_TRUE(randomBytes(0).empty());
}
