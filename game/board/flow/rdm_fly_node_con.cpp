/*
 * Counts the nodes in play and asks for missing ones through OnStepEnough, PayPal before Amazon.
 * The counts do not change by asking: the owner reports new nodes through the Add methods.
 */
#include "game/board/flow/rdm_fly_node_con.hpp"

#include <algorithm>

namespace game {

void RdmFlyNodeCon::AddCurPPCount(int n) { ppCount_ = std::min(kMaxPP, ppCount_ + n); }
void RdmFlyNodeCon::AddCurAMCount(int n) { amCount_ = std::min(kMaxAM, amCount_ + n); }

void RdmFlyNodeCon::SubRdmNode(bool isPP, int factor) {
  int& count = isPP ? ppCount_ : amCount_;
  count = std::max(0, count - factor);
}

// With 1 PayPal and 0 Amazon nodes, the second step calls OnStepEnough(1, 0).
void RdmFlyNodeCon::Step() {
  if (ppCount_ < kMaxPP || amCount_ == 0) ++step_;
  CheckGenRdm();
}

void RdmFlyNodeCon::CheckGenRdm() {
  if (step_ < kStepLimit) return;
  if (ppCount_ <= 1) {
    if (OnStepEnough) OnStepEnough(kMaxPP - ppCount_, 0);
    step_ = 0;
  } else if (amCount_ == 0) {
    if (OnStepEnough) OnStepEnough(0, kMaxAM - amCount_);
    step_ = 0;
  }
}

void RdmFlyNodeCon::Reset() {
  ppCount_ = 0;
  amCount_ = 0;
  step_ = 0;
}

}  // namespace game
