#pragma once
#include "game/board/effect/random_child_play.hpp"

namespace game {

// The game screen's fireworks on a "2048" burst: each child bursts once, "rainbow" at each.
class EffFireworks final : public ARandomChildParEffect {
 public:
  bool IsAudio = true;
  using ABaseParEffect::Play;
  void Play() override;
};

// The top layer's dollar blast when cash arrives: activates itself, then bursts each child once.
class EffDollarFire final : public ARandomChildParEffect {
 public:
  using ABaseParEffect::Play;
  void Play() override;
};

}  // namespace game
