#pragma once
#include <vector>

#include "engine/render/renderer.hpp"

namespace eng {

// A polyline of a given width, its width and colour blended from start to end along its length.
// Corners are mitred (the mitre is limited to twice the width, so sharp turns stay bounded).
class LineRenderer final : public Renderer {
 public:
  const std::vector<Vec3>& positions() const { return points_; }
  void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Grows with points at the origin or drops points from the end.
  void setPositionCount(int n) { points_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
  Vec3 position(int i) const { return points_.at(static_cast<std::size_t>(i)); }
  void setPosition(int i, Vec3 p) { points_.at(static_cast<std::size_t>(i)) = p; }

  // World points (the default), or points in this object's space.
  bool useWorldSpace() const { return worldSpace_; }
  void setUseWorldSpace(bool on) { worldSpace_ = on; }
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }

  void setWidth(float w) { startWidth_ = endWidth_ = w; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setStartWidth(float w) { startWidth_ = w; }
  void setEndWidth(float w) { endWidth_ = w; }
  void setColor(Color c) { startColor_ = endColor_ = c; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setStartColor(Color c) { startColor_ = c; }
  void setEndColor(Color c) { endColor_ = c; }

 protected:
  void draw(DrawContext& ctx) override;

 private:
  std::vector<Vec3> points_;
  bool worldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::white(), endColor_ = Color::white();
};

}  // namespace eng
