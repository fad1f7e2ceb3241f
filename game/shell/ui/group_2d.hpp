#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"

namespace eng {
class SpriteRenderer;
class TextRenderer;
}  // namespace eng

namespace game {

// One alpha for the world sprites and texts below an object (a ball's face and number).
class Group2D final : public eng::Component {
 public:
  bool IsCheckSpr = true;
  bool IsCheckTxt = true;

  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  eng::Tween DoFade(float target, float duration);
  // Collects the sprites and texts again (after parts were added).
  void Collect();

 protected:
  void awake() override;

 private:
  void apply();
  float alpha_ = 1;
  std::vector<eng::Handle<eng::SpriteRenderer>> sprites_;
  std::vector<eng::Handle<eng::TextRenderer>> texts_;
};

}  // namespace game
