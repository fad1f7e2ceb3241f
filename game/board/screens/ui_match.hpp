#pragma once
#include <optional>

#include "engine/core/component.hpp"

namespace game {

enum class MathType { Top = 0, Bottom = 1, Both = 2 };

// Shifts a part away from the screen's top or bottom edge (or pads its layout group), once.
class UIMatch final : public eng::Component {
 public:
  MathType Type = MathType::Top;
  bool isGridLayoutGroup = false;
  std::optional<float> InitTop, InitBot;

  void Resize();

 protected:
  void awake() override { _matched = false; }

 private:
  bool _matched = false;
};

}  // namespace game
