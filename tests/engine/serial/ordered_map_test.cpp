/*
 * Checks that the ordered map iterates in the order its keys were first inserted, through
 * overwrites, erasures, copies and moves. The keys helper flattens the iteration order into a
 * vector, so order and content are compared separately.
 */
#include "engine/serial/ordered_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::serial::OrderedMap;

namespace {
std::vector<int> keys(const OrderedMap<int, std::string>& m) {
  std::vector<int> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}
}  // namespace

TEST(OrderedMap, IteratesInInsertionOrderAndReplacementKeepsThePlace) {
  OrderedMap<int, std::string> m;
  m.insert_or_assign(30, "c");
  m.insert_or_assign(10, "a");
  m.insert_or_assign(20, "b");
  // Key 10 is already present, so its value changes and its place does not.
  m.insert_or_assign(10, "A");
  EXPECT_EQ(keys(m), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(m.at(10), "A");
  EXPECT_EQ(m.erase(30), 1u);
  EXPECT_EQ(m.erase(30), 0u);
  // 30 was erased above, so it counts as a new key and goes to the back.
  m[30] = "again";
  EXPECT_EQ(keys(m), (std::vector<int>{10, 20, 30}));
  EXPECT_TRUE(m.contains(20));
  EXPECT_EQ(m.find(99), m.end());
  EXPECT_THROW((void)m.at(99), std::out_of_range);
}

TEST(OrderedMap, CopiesAndMovesKeepAWorkingIndex) {
  OrderedMap<int, std::string> a{{2, "x"}, {1, "y"}};
  OrderedMap<int, std::string> b = a;
  b.erase(2);
  EXPECT_EQ(keys(a), (std::vector<int>{2, 1}));
  EXPECT_EQ(keys(b), (std::vector<int>{1}));
  OrderedMap<int, std::string> c = std::move(a);
  c.erase(1);
  c[5] = "z";
  EXPECT_EQ(keys(c), (std::vector<int>{2, 5}));
  EXPECT_EQ(c.at(2), "x");
  b = c;
  EXPECT_TRUE(b == c);
  auto it = c.find(2);
  c.erase(it);
  EXPECT_EQ(keys(c), (std::vector<int>{5}));
}
