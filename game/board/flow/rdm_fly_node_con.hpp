#pragma once
#include <functional>

#include "engine/core/math.hpp"

namespace game {

// Pacing counters of flying reward nodes: PayPal nodes up to 2, Amazon nodes up to 1, and a step
// counter that asks for the missing nodes every 2 steps. Nothing in the game creates it.
class RdmFlyNodeCon {
 public:
  static constexpr int kMaxPP = 2;
  static constexpr int kMaxAM = 1;
  static constexpr int kStepLimit = 2;

  // Called with the PayPal and Amazon nodes to make.
  std::function<void(int pp, int am)> OnStepEnough;
  eng::Vec3 PPStartPos;
  eng::Vec3 AMStartPos;

  void AddCurPPCount(int n);
  void AddCurAMCount(int n);
  void SubRdmNode(bool isPP, int factor);
  void Step();
  int NeedRentPPOfInit() const { return kMaxPP - ppCount_; }
  int NeedRentDaOfInit() const { return kMaxAM - amCount_; }
  int NeedRentPPOfStepLimit() const { return step_ >= kStepLimit ? NeedRentPPOfInit() : 0; }
  int NeedRentDaOfStepLimit() const { return step_ >= kStepLimit ? NeedRentDaOfInit() : 0; }
  void Reset();
  void ResetStep() { step_ = 0; }

  int PPCount() const { return ppCount_; }
  int AMCount() const { return amCount_; }
  int StepCount() const { return step_; }

 private:
  void CheckGenRdm();
  int ppCount_ = 0;
  int amCount_ = 0;
  int step_ = 0;
};

}  // namespace game
