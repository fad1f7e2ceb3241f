/*
 * Checks the software painter pixel by pixel on small images: circles, rings, rounded rectangles,
 * polygons, lines, gradients and blending. A pixel is judged by its centre, so pixel 32 stands for
 * 32.5, and many shapes are placed on such centres to make the expected coverage exact. Images
 * start out transparent unless a fill colour is given, which lets alpha be read directly as
 * coverage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/paint.hpp"

namespace eng::test {
namespace {

// The three colour channels differ, so a swapped pair would show up in the comparisons.
constexpr Rgba8 kRed{220, 30, 40, 255};

TEST(Painter, FilledCircleIsOpaqueInsideClearOutsideAndSoftOnTheEdge) {
  Image img(64, 64);
  Painter(img).fillCircle({32.5f, 32.5f}, 20, kRed.toColor());
  EXPECT_EQ(img.at(32, 32), kRed);
  EXPECT_EQ(img.at(31, 31), kRed);
  EXPECT_EQ(img.at(32, 14), kRed);  // pixel centre 18 from the circle's centre
  EXPECT_EQ(img.at(0, 0).a, 0);
  EXPECT_EQ(img.at(32, 10).a, 0);   // 22 out
  // A pixel whose centre lies on the edge is half covered, in the full colour.
  EXPECT_EQ(img.at(52, 32), (Rgba8{kRed.r, kRed.g, kRed.b, 128}));
  // The soft edge is one pixel wide: 19 from the centre is full, 20 is half (127.5, stored as 128)
  // and 21 is empty.
  EXPECT_EQ(img.at(51, 32).a, 255);
  EXPECT_EQ(img.at(53, 32).a, 0);
  // The coverage adds up to the circle's area.
  double sum = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) sum += img.at(x, y).a / 255.0;
  EXPECT_NEAR(sum, 3.14159265 * 20 * 20, 3.0);
}

TEST(Painter, FeatheredCircleFadesOverTheFeatherWidth) {
  Image img(64, 64);
  Painter(img).fillCircle({32, 32}, 20, Color::white(), 8);
  EXPECT_EQ(img.at(32, 32).a, 255);
  // Above any possible alpha, so the first pixel passes and sets the bar for the rest.
  int previous = 256;
  for (int x = 47; x <= 56; ++x) {  // from 4 px inside to 5 px outside: steadily fading
    int a = img.at(x, 32).a;
    EXPECT_LE(a, previous) << x;
    previous = a;
  }
  // Pixel 50 lies about 1.5 inside the radius and is already partly faded, so the feather reaches
  // inwards as well as outwards.
  EXPECT_GT(img.at(50, 32).a, 0);
  EXPECT_LT(img.at(50, 32).a, 255);
}

TEST(Painter, CircleIsSymmetric) {
  Image img(41, 41);
  Painter(img).fillCircle({20.5f, 20.5f}, 15.3f, Color::white());
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x) {
      // With the centre on pixel 20 of 41, x and 40 - x are exact mirrors. Together with the swap
      // of x and y below, this also covers top against bottom.
      ASSERT_EQ(img.at(x, y), img.at(40 - x, y)) << x << "," << y;
      ASSERT_EQ(img.at(x, y), img.at(y, x)) << x << "," << y;
    }
}

TEST(Painter, StrokedCircleIsARingWithAClearHole) {
  Image img(64, 64);
  Painter(img).strokeCircle({32, 32}, 20, 4, Color::white());
  EXPECT_EQ(img.at(32, 32).a, 0);
  EXPECT_EQ(img.at(52, 32).a, 255);  // centre 52.5, on the ring (18..22)
  EXPECT_EQ(img.at(57, 32).a, 0);
}

TEST(Painter, RoundedRectangleHasRoundCornersAndSquareSides) {
  Image img(100, 60);
  Painter(img).fillRoundedRect({10, 10, 80, 40}, 12, Color::white());
  EXPECT_EQ(img.at(50, 10).a, 255);  // top side
  EXPECT_EQ(img.at(10, 30).a, 255);  // left side
  EXPECT_EQ(img.at(10, 10).a, 0);    // the corner is cut
  // The corner's arc is centred on (22, 22). Pixel 12 is 9.5 away on both axes, 13.4 in all, and
  // so beyond the radius of 12; pixel 18 is 4.9 away and inside.
  EXPECT_EQ(img.at(12, 12).a, 0);
  EXPECT_EQ(img.at(18, 18).a, 255);
  EXPECT_EQ(img.at(9, 30).a, 0);
}

TEST(Painter, LinearGradientRunsBetweenItsEndColours) {
  Image img(101, 4);
  // The gradient starts and ends on the centres of pixels 0 and 100, so those two get the pure end
  // colours and pixel 50 sits exactly halfway.
  Painter(img).fillRect({0, 0, 101, 4}, Paint::linear({0.5f, 0}, {100.5f, 0}, Color::black(), Color::white()));
  EXPECT_EQ(img.at(0, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(img.at(100, 2), (Rgba8{255, 255, 255, 255}));
  EXPECT_NEAR(img.at(50, 1).r, 128, 1);
}

TEST(Painter, RadialGradientIsItsInnerColourAtTheCentre) {
  Image img(21, 21);
  Painter(img).fillCircle({10.5f, 10.5f}, 10, Paint::radial({10.5f, 10.5f}, 10, Color::white(), Color{0, 0, 1, 1}));
  EXPECT_EQ(img.at(10, 10), (Rgba8{255, 255, 255, 255}));
  Rgba8 rim = img.at(10, 1);  // 9 px out
  // At 9 of 10 pixels a tenth of the white is left, about 25 of red; blue is full in both colours
  // and must not change.
  EXPECT_LT(rim.r, 40);
  EXPECT_EQ(rim.b, 255);
}

TEST(Painter, TranslucentPaintBlendsOverWhatIsThere) {
  Image img(4, 4, {0, 0, 255, 255});
  Painter(img).fillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  // Half of red over opaque blue: 127.5 rounds to 128 in both channels, and the result stays
  // opaque.
  EXPECT_EQ(img.at(1, 1), (Rgba8{128, 0, 128, 255}));
  Image clear(4, 4);
  Painter(clear).fillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  EXPECT_EQ(clear.at(1, 1), (Rgba8{255, 0, 0, 128}));  // straight alpha keeps the colour
}

TEST(Painter, PolygonAndLineCoverTheirInsides) {
  Image img(50, 50);
  Painter p(img);
  Vec2 tri[] = {{5, 45}, {25, 5}, {45, 45}};
  p.fillPolygon(tri, Color::white());
  EXPECT_EQ(img.at(25, 30).a, 255);
  EXPECT_EQ(img.at(5, 5).a, 0);
  Image line(50, 10);
  Painter(line).strokeLine({5, 5}, {45, 5}, 4, Color::white());
  EXPECT_EQ(line.at(25, 5).a, 255);
  EXPECT_EQ(line.at(25, 0).a, 0);
  // The pixel's centre is 3.5 past the end of the line, more than the half width of 2, so even a
  // round cap would not reach it.
  EXPECT_EQ(line.at(48, 5).a, 0);
}

}  // namespace
}  // namespace eng::test
