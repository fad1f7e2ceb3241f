/*
 * Paints the background pictures into images and wraps them as named sprites. Each function keeps
 * its sprite in a static local, so the painting happens on the first call and later calls return a
 * reference to the same sprite, valid for the rest of the program. Apart from the shared wrapping
 * helper the pictures do not depend on each other.
 */
#include "game/board/bg/bg_art.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/render/paint.hpp"

namespace game::bg_art {

namespace {

eng::SpritePtr make(eng::Image img, const char* name) { return eng::Sprite::fromImage(std::move(img), name); }

}  // namespace

const eng::SpritePtr& Sky() {
  static const eng::SpritePtr s = [] {
    // The colour changes only from top to bottom, so a narrow image is enough to be stretched
    // wide.
    eng::Image img(16, 256);
    eng::Painter(img).fillRect({0, 0, 16, 256}, eng::Paint::linear({0, 0}, {0, 256},
                                                                   {{0, eng::Color::rgba8(22, 24, 66)},
                                                                    {0.45f, eng::Color::rgba8(40, 58, 118)},
                                                                    {1, eng::Color::rgba8(58, 96, 150)}}));
    return make(std::move(img), "bg_sky");
  }();
  return s;
}

const eng::SpritePtr& Glow() {
  static const eng::SpritePtr s = [] {
    eng::Image img(128, 128);
    // The last stop has alpha 0 at the full radius, so the glow ends without a visible edge at the
    // image border.
    eng::Painter(img).fillCircle({64, 64}, 64, eng::Paint::radial({64, 64}, 64, {{0, {1, 1, 1, 0.9f}}, {0.4f, {1, 1, 1, 0.35f}}, {1, {1, 1, 1, 0}}}));
    return make(std::move(img), "bg_glow");
  }();
  return s;
}

const eng::SpritePtr& CloudBand() {
  static const eng::SpritePtr s = [] {
    constexpr int w = 600, h = 160;
    eng::Image img(w, h);
    eng::Painter p(img);
    // Puffs placed on a loop: the ones past an end are drawn again at the other, so the band tiles.
    eng::Random rnd(7);
    // The generator has a fixed seed, so the band comes out the same in each run; changing the
    // number or order of draws gives a different band.
    for (int i = 0; i < 26; ++i) {
      const float x = rnd.range(0.0f, static_cast<float>(w));
      // With radii below 54 a puff stays between 62 - 54 = 8 and 104 + 54 = 158, inside the height
      // of 160, so none is cut off above or below.
      const float y = rnd.range(62.0f, 104.0f);
      const float r = rnd.range(26.0f, 54.0f);
      const eng::Paint puff = eng::Paint::radial({0, 0}, r, {{0, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0}}});
      // A puff at x = 590 with radius 40 reaches 630, 30 past the end; its copy at -10 fills those
      // 30 pixels at the left.
      for (float dx : {-static_cast<float>(w), 0.0f, static_cast<float>(w)}) {
        eng::Paint at = puff;
        // The gradient has its own centre, which must move along with the circle.
        at.from = {x + dx, y};
        p.fillCircle({x + dx, y}, r, at);
      }
    }
    return make(std::move(img), "bg_clouds");
  }();
  return s;
}

const eng::SpritePtr& Lantern() {
  static const eng::SpritePtr s = [] {
    eng::Image img(96, 128);
    eng::Painter p(img);
    // The halo goes first, so the body and its caps lie on top of it.
    p.fillCircle({48, 60}, 46, eng::Paint::radial({48, 60}, 46, {1, 0.75f, 0.35f, 0.45f}, {1, 0.6f, 0.2f, 0}));
    p.fillRoundedRect({26, 30, 44, 58}, 18, eng::Paint::linear({0, 30}, {0, 88}, eng::Color::rgba8(255, 214, 120), eng::Color::rgba8(240, 120, 60)));
    // Overlaps the body, which starts at y = 30, by two pixels, so no gap shows; the lower cap
    // does the same at y = 86 to 88.
    p.fillRect({34, 24, 28, 8}, eng::Color::rgba8(120, 60, 40));
    p.fillRect({36, 86, 24, 6}, eng::Color::rgba8(120, 60, 40));
    p.fillEllipse({48, 52}, {10, 16}, eng::Color{1, 1, 0.85f, 0.8f});
    return make(std::move(img), "bg_lantern");
  }();
  return s;
}

const eng::SpritePtr& Bubble() {
  static const eng::SpritePtr s = [] {
    eng::Image img(64, 64);
    eng::Painter p(img);
    // The alpha climbs from 0.05 in the middle to 0.6 at the edge, which leaves the centre nearly
    // clear.
    p.fillCircle({32, 32}, 30, eng::Paint::radial({32, 32}, 30, {{0, {1, 1, 1, 0.05f}}, {0.8f, {1, 1, 1, 0.18f}}, {1, {1, 1, 1, 0.6f}}}));
    p.strokeCircle({32, 32}, 29, 2, eng::Color{1, 1, 1, 0.7f});
    p.fillEllipse({22, 20}, {7, 4}, eng::Color{1, 1, 1, 0.8f});
    return make(std::move(img), "bg_bubble");
  }();
  return s;
}

const eng::SpritePtr& Streak() {
  static const eng::SpritePtr s = [] {
    eng::Image img(256, 16);
    eng::Painter p(img);
    p.fillRoundedRect({0, 5, 256, 6}, 3, eng::Paint::linear({0, 0}, {256, 0}, {1, 1, 1, 0}, {1, 1, 1, 0.9f}));
    // The head's right edge is at 248 + 7 = 255, just inside the image.
    p.fillCircle({248, 8}, 7, eng::Color::white(), 4);
    return make(std::move(img), "bg_streak");
  }();
  return s;
}

}  // namespace game::bg_art
