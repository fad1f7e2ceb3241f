#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/shell/ui/hud_art.hpp"

namespace game {

// A celebration drawn in the UI: pieces burst out of the object's centre, spin and fade. It
// stands for the particle effects of the level-up, the "2048" fireworks and the dollar blast.
class UIBurst final : public eng::Component {
 public:
  Icon Piece = Icon::Spark;
  std::vector<eng::Color> Colors{palette::kGold, palette::kPink, palette::kGreen, palette::kBlue};
  int Count = 14;
  float Radius = 260;
  float Duration = 0.8f;
  float PieceSize = 56;

  void Play();
  int plays() const { return plays_; }

 private:
  int plays_ = 0;
};

}  // namespace game
