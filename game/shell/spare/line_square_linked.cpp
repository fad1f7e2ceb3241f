/*
 * Draws the first part of a fixed path and puts a particle system at its moving end. PreinitPoss
 * stores the points and turns distances into a fraction for each point; SetPercent then finds the
 * segment that holds the wanted fraction and cuts the line there. SetPercentOfAnim reaches its
 * target by calling SetPercent on each tween step, so both share percent_ and the same clamping.
 * The path has to be set before a fraction can show anything.
 */
#include "game/shell/spare/line_square_linked.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void LineSquareLinked::awake() {
  if (!Line.get()) Line = gameObject().getComponent<eng::LineRenderer>();
  if (!Particles.get()) Particles = gameObject().getComponentInChildren<eng::ParticleSystem>(true);
}

void LineSquareLinked::onDestroy() { tween_.kill(); }

void LineSquareLinked::PreinitPoss(const std::vector<eng::Vec3>& points, float totalLength) {
  points_ = points;
  // breaks_ runs parallel to points_, one entry for each point; SetPercent indexes both with the
  // same number.
  breaks_.assign(points_.size(), 0.0f);
  float sum = 0;
  for (std::size_t i = 1; i < points_.size(); ++i)
    sum += std::fabs(points_[i].x - points_[i - 1].x) + std::fabs(points_[i].y - points_[i - 1].y);
  const float total = totalLength > 0 ? totalLength : sum;
  float run = 0;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    run += std::fabs(points_[i].x - points_[i - 1].x) + std::fabs(points_[i].y - points_[i - 1].y);
    // Points (0, 0), (2, 0), (2, 2) have length 4 and give the fractions 0, 0.5 and 1. If all
    // points coincide the total is 0, and the later ones get 1.
    breaks_[i] = total > 0 ? run / total : 1.0f;
  }
  // A given length that differs from the real one would leave the last fraction off 1; fixing it
  // makes the full path show at 1 and gives the search in SetPercent a sure end.
  if (!breaks_.empty()) breaks_.back() = 1.0f;
  if (auto* p = Particles.get()) p->stop();
}

void LineSquareLinked::SetPercent(float fraction) {
  // NaN and both infinities count as 0, which hides the line.
  percent_ = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
  auto* line = Line.get();
  auto* particles = Particles.get();
  if (percent_ <= 0 || points_.empty()) {
    if (line) line->setPositions({});
    if (particles) particles->stop();
    return;
  }
  // Stops at the first point whose fraction is not below percent_. With fractions 0, 0.5, 1 and
  // percent_ 0.75, j is 2 and t is 0.5, so the tip lies halfway along the second segment.
  std::size_t j = 0;
  while (j + 1 < breaks_.size() && breaks_[j] < percent_) ++j;
  std::vector<eng::Vec3> shown(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(j + 1));
  if (j > 0) {
    // The tip runs along the segment into the breakpoint, in proportion to the fraction.
    const float span = breaks_[j] - breaks_[j - 1];
    const float t = span > 0 ? std::clamp((percent_ - breaks_[j - 1]) / span, 0.0f, 1.0f) : 1.0f;
    const eng::Vec3 a = points_[j - 1], b = points_[j];
    shown.back() = a + (b - a) * t;
  }
  // Copied out before shown is moved into the renderer.
  const eng::Vec3 tip = shown.back();
  if (line) line->setPositions(std::move(shown));
  if (particles) {
    particles->transform().setPosition(tip);
    particles->play();
  }
}

void LineSquareLinked::SetPercentOfAnim(float fraction) {
  tween_.kill();
  // Starts from the fraction shown now, so a new target continues from where a killed tween
  // stopped.
  auto at = std::make_shared<float>(percent_);
  tween_ = eng::tween::to([at] { return *at; },
                          [this, at](float f) {
                            *at = f;
                            SetPercent(f);
                          },
                          fraction, kAnimSeconds)
               .linkTo(gameObject());
}

void LineSquareLinked::SetWidth(float start, float end) {
  if (auto* l = Line.get()) {
    l->setStartWidth(start);
    l->setEndWidth(end);
  }
}

void LineSquareLinked::SetColor(eng::Color start, eng::Color end) {
  if (auto* l = Line.get()) {
    l->setStartColor(start);
    l->setEndColor(end);
  }
}

void LineSquareLinked::Clear() {
  tween_.kill();
  points_.clear();
  breaks_.clear();
  percent_ = 0;
  if (auto* l = Line.get()) l->setPositions({});
  if (auto* p = Particles.get()) p->stop();
}

}  // namespace game
