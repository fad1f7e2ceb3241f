#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace eng {
class LineRenderer;
class ParticleSystem;
}  // namespace eng

namespace game {

// A line drawn along a path of square turns up to a fraction of its length, with a particle
// system sparkling at the tip.
class LineSquareLinked final : public eng::Component {
 public:
  static constexpr float kAnimSeconds = 0.3f;

  eng::Handle<eng::LineRenderer> Line;
  eng::Handle<eng::ParticleSystem> Particles;

  // The path and its length (the sum of |dx| + |dy| of its segments; a length of 0 or less is
  // taken from the points, so that no fraction divides by zero).
  void PreinitPoss(const std::vector<eng::Vec3>& points, float totalLength);
  void SetPercent(float fraction);
  void SetPercentOfAnim(float fraction);
  void SetWidth(float start, float end);
  void SetColor(eng::Color start, eng::Color end);
  void Clear();
  // The fraction at which each point is reached (0 at the first, 1 at the last).
  const std::vector<float>& Breakpoints() const { return breaks_; }
  float Percent() const { return percent_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  std::vector<eng::Vec3> points_;
  std::vector<float> breaks_;
  float percent_ = 0;
  eng::Tween tween_;
};

}  // namespace game
