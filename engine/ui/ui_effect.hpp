#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng::ui {

enum class EffectMode { None, Grayscale };

// A look applied to the graphic on its own object (not to those below): greyscale draws its
// colours and its texture as their luminance, keeping alpha.
class UIEffect final : public Component {
 public:
  EffectMode mode() const { return mode_; }
  void setMode(EffectMode m) { mode_ = m; }

  static float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
  static Color grey(Color c) {
    float l = luminance(c);
    return {l, l, l, c.a};
  }

 private:
  EffectMode mode_ = EffectMode::None;
};

}  // namespace eng::ui
