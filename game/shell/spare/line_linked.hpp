#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace eng {
class LineRenderer;
}

namespace game {

// A line through a list of points, with an optional extra end point that reaches toward the
// touch (at most kReach from the last point).
class LineLinked final : public eng::Component {
 public:
  static constexpr float kReach = 1.6f;
  static constexpr float kTweenSeconds = 0.2f;

  eng::Handle<eng::LineRenderer> Line;

  void AppendPos(eng::Vec3 p);
  void SetPoss(const std::vector<eng::Vec2>& points);
  void RemoveLastPos();
  eng::Vec3 GetLastPos() const;
  int PosCount() const { return static_cast<int>(points_.size()); }
  void Clear();
  void Repair();
  void SetWidth(float start, float end);
  void SetColor(eng::Color start, eng::Color end);
  void TempTouchPos(eng::Vec2 touch, eng::Color color);
  void DoTempTouchPosTween(eng::Vec3 start, eng::Vec3 target);
  const std::vector<eng::Vec3>& Points() const { return points_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::LineRenderer* line() const;
  void showExtra(eng::Vec3 p);
  std::vector<eng::Vec3> points_;
  eng::Tween tween_;
};

}  // namespace game
