/*
 * Paints the particle pictures in code. Each getter paints its sprite on the first call and keeps
 * it in a function-local static, so later calls return the same sprite and the reference stays
 * valid until the program shuts down. The painters work in fractions of the side length n, so a
 * picture's size can change without touching its shape.
 */
#include "game/board/effect/spark_art.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/paint.hpp"

namespace game::spark_art {

namespace {

// The pivot is the centre, so particles grow and turn about their middle. The painter is a plain
// function pointer, so the lambdas passed in can't capture anything.
eng::SpritePtr make(int size, const char* name, void (*paint)(eng::Painter&, float)) {
  eng::Image img(size, size);
  eng::Painter p(img);
  paint(p, static_cast<float>(size));
  return eng::Sprite::fromImage(std::move(img), name, {0.5f, 0.5f}, static_cast<float>(size));
}

}  // namespace

const eng::SpritePtr& Glow() {
  static const eng::SpritePtr s = make(64, "spark_glow", [](eng::Painter& p, float n) {
    const eng::Vec2 c{n / 2, n / 2};
    // The alpha reaches 0 exactly at the circle's edge, which leaves no visible rim.
    p.fillCircle(c, n / 2, eng::Paint::radial(c, n / 2, {{0, {1, 1, 1, 0.55f}}, {0.35f, {1, 1, 1, 0.25f}}, {1, {1, 1, 1, 0}}}));
    p.fillCircle(c, n * 0.16f, eng::Color::white(), n * 0.08f);
  });
  return s;
}

const eng::SpritePtr& Star() {
  static const eng::SpritePtr s = make(64, "spark_star", [](eng::Painter& p, float n) {
    const eng::Vec2 c{n / 2, n / 2};
    p.fillCircle(c, n * 0.3f, eng::Paint::radial(c, n * 0.3f, {1, 1, 1, 0.5f}, {1, 1, 1, 0}));
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
      // Eight corners, 45 degrees apart, alternate between tip and notch: at n = 64 the radii are
      // about 30.7 and 5.8, which gives four thin points along the axes.
      const float r = i % 2 == 0 ? n * 0.48f : n * 0.09f;
      pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    p.fillPolygon(pts, eng::Color::white());
  });
  return s;
}

const eng::SpritePtr& Coin() {
  static const eng::SpritePtr s = make(64, "spark_coin", [](eng::Painter& p, float n) {
    const eng::Vec2 c{n / 2, n / 2};
    p.fillCircle(c, n * 0.46f, eng::Color::rgba8(214, 140, 20));
    // Covers all but the outer band of the darker disc: radii of about 24.3 and 29.4 at n = 64
    // leave a rim some 5 pixels wide.
    p.fillCircle(c, n * 0.38f, eng::Paint::linear({0, 0}, {n, n}, eng::Color::rgba8(255, 232, 110), eng::Color::rgba8(240, 170, 30)));
    p.strokeCircle(c, n * 0.27f, n * 0.04f, eng::Color::rgba8(214, 140, 20));
    p.fillEllipse({c.x - n * 0.12f, c.y - n * 0.14f}, {n * 0.1f, n * 0.05f}, eng::Color{1, 1, 1, 0.7f});
  });
  return s;
}

const eng::SpritePtr& Ring() {
  static const eng::SpritePtr s = make(96, "spark_ring", [](eng::Painter& p, float n) {
    const eng::Vec2 c{n / 2, n / 2};
    // Brightest at 70% of the radius, about 34 of 48 pixels, and clear at both the centre and the
    // edge.
    p.fillCircle(c, n / 2, eng::Paint::radial(c, n / 2, {{0, {1, 1, 1, 0}}, {0.7f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}}));
  });
  return s;
}

}  // namespace game::spark_art
