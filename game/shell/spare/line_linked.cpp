/*
 * Keeps a list of points and hands it to a line renderer, either as it stands or with one
 * temporary end point added. Edits change points_ and then call Repair, which redraws without the
 * temporary point, while showExtra draws a copy that has it. Methods that change the points or the
 * temporary end kill the running tween first, because its next step would draw its own end point
 * over the new line.
 */
#include "game/shell/spare/line_linked.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void LineLinked::awake() {
  if (!Line.get()) Line = gameObject().getComponent<eng::LineRenderer>();
}

eng::LineRenderer* LineLinked::line() const { return Line.get(); }

// The tween's setter captures this component, so the tween must stop before the component goes.
void LineLinked::onDestroy() { tween_.kill(); }

void LineLinked::Repair() {
  if (auto* l = line()) l->setPositions(points_);
}

void LineLinked::AppendPos(eng::Vec3 p) {
  tween_.kill();
  points_.push_back(p);
  Repair();
}

void LineLinked::SetPoss(const std::vector<eng::Vec2>& points) {
  tween_.kill();
  points_.clear();
  for (eng::Vec2 p : points) points_.emplace_back(p);
  Repair();
}

void LineLinked::RemoveLastPos() {
  tween_.kill();
  if (!points_.empty()) points_.pop_back();
  Repair();
}

eng::Vec3 LineLinked::GetLastPos() const { return points_.empty() ? eng::Vec3{} : points_.back(); }

void LineLinked::Clear() {
  tween_.kill();
  points_.clear();
  Repair();
}

void LineLinked::SetWidth(float start, float end) {
  if (auto* l = line()) {
    l->setStartWidth(start);
    l->setEndWidth(end);
  }
}

void LineLinked::SetColor(eng::Color start, eng::Color end) {
  if (auto* l = line()) {
    l->setStartColor(start);
    l->setEndColor(end);
  }
}

void LineLinked::showExtra(eng::Vec3 p) {
  auto* l = line();
  if (!l) return;
  // The extra point goes into a copy, so GetLastPos, PosCount and the next Repair never see it.
  auto shown = points_;
  shown.push_back(p);
  l->setPositions(std::move(shown));
}

void LineLinked::TempTouchPos(eng::Vec2 touch, eng::Color color) {
  tween_.kill();
  SetColor(color, color);
  if (points_.empty()) {
    Repair();
    return;
  }
  const eng::Vec2 last = points_.back().xy();
  eng::Vec2 d = touch - last;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A touch at (3, 4) from a last point at (0, 0) is 5 away; scaled by 1.6 / 5 it ends at (0.96,
  // 1.28). Shorter lengths, zero included, skip the division.
  if (len > kReach) d = d * (kReach / len);
  showExtra({last.x + d.x, last.y + d.y, 0});
}

void LineLinked::DoTempTouchPosTween(eng::Vec3 start, eng::Vec3 target) {
  tween_.kill();
  // Getter and setter share this value, which has to outlive this call.
  auto at = std::make_shared<eng::Vec3>(start);
  showExtra(start);
  tween_ = eng::tween::to([at] { return *at; },
                          [this, at](eng::Vec3 p) {
                            *at = p;
                            showExtra(p);
                          },
                          target, kTweenSeconds)
               .setEase(eng::Ease::Linear)
               .linkTo(gameObject());
}

}  // namespace game
