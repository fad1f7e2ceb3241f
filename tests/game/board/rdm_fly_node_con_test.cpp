/*
 * Steps the node counter by hand from empty to full and back. Every second step reports the
 * missing nodes as a pair, PayPal first, and starts the count again; once nothing is missing,
 * steps stop counting.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/board/flow/rdm_fly_node_con.hpp"

namespace {

TEST(RdmFlyNodeCon, AsksForMissingNodesEveryTwoSteps) {
  game::RdmFlyNodeCon con;
  std::vector<std::pair<int, int>> asked;
  con.OnStepEnough = [&](int pp, int am) { asked.emplace_back(pp, am); };
  EXPECT_EQ(con.NeedRentPPOfInit(), 2);
  EXPECT_EQ(con.NeedRentDaOfInit(), 1);
  con.Step();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(con.NeedRentPPOfStepLimit(), 0);
  con.Step();
  // The Amazon node is missing too, but stays at 0 until both PayPal nodes are there.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_EQ(con.StepCount(), 0);
  con.AddCurPPCount(5);
  EXPECT_EQ(con.PPCount(), 2) << "capped";
  con.Step();
  con.Step();
  EXPECT_EQ(asked.back(), (std::pair<int, int>{0, 1})) << "PayPal full: the Amazon node is due";
  con.AddCurAMCount(1);
  con.Step();
  con.Step();
  EXPECT_EQ(asked.size(), 2u) << "both full: steps do not count";
  con.SubRdmNode(true, 3);
  EXPECT_EQ(con.PPCount(), 0) << "floored at 0";
  con.Reset();
  EXPECT_EQ(con.AMCount(), 0);
}

}  // namespace
