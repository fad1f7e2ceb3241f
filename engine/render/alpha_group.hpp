#pragma once
#include "engine/core/component.hpp"

namespace eng {

// Multiplies the alpha of every renderer below it (and on its own object); groups nest.
class AlphaGroup final : public Component {
 public:
  ~AlphaGroup() override;
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a; }

 protected:
  void enlist() override;
  void delist() override;

 private:
  float alpha_ = 1;
};

}  // namespace eng
