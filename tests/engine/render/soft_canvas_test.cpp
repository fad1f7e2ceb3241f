#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/render/soft_canvas.hpp"
#include "engine/render/soft_pixels.hpp"
#include "engine/render/soft_resample.hpp"
#include "engine/render/soft_span.hpp"
#include "engine/render/texture.hpp"

namespace eng::soft {
namespace {

constexpr Rgba8 kGround{20, 40, 60, 255};

// A picture with every kind of pixel: opaque, half and faintly transparent, clear.
TexturePtr patchwork(int w, int h, TextureFilter filter = TextureFilter::Linear) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The first matching case wins: (0, 0) gives 0, so it is clear; (3, 0) gives 111 % 5 = 1 and
      // 3 % 3 = 0, so it is opaque; (1, 0) falls through to 40 + 13 = 53. The last case stays
      // within 40 to 239.
      auto a = static_cast<std::uint8_t>((x * 37 + y * 11) % 5 == 0 ? 0 : (x + y) % 3 == 0 ? 255 : 40 + (x * 13 + y * 7) % 200);
      // The casts wrap past 255, for instance 14 * 19 = 266 becomes 10, which keeps neighbouring
      // texels different from each other.
      img.set(x, y, {static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 23), static_cast<std::uint8_t>(x * y), a});
    }
  return Texture::create(std::move(img), "patchwork", filter);
}

struct Quad {
  std::array<Vertex, 4> v;  // top-left, top-right, bottom-right, bottom-left
};

// Swapping a coordinate between uv0 and uv1 mirrors the picture while the corners stay where they
// are.
Quad quad(float x0, float y0, float x1, float y1, Rgba8 color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
  return {{Vertex{{x0, y0}, color, {uv0.x, uv0.y}}, Vertex{{x1, y0}, color, {uv1.x, uv0.y}},
           Vertex{{x1, y1}, color, {uv1.x, uv1.y}}, Vertex{{x0, y1}, color, {uv0.x, uv1.y}}}};
}

// Both triangles use corners 0 and 2, so they share the diagonal from top-left to bottom-right.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// All six indices go in one call, which is what lets the canvas see a rectangle.
void drawAsQuad(SoftCanvas& c, const Texture* t, const Quad& q) { c.draw(t, q.v, kQuadIndices); }

// The same two triangles handed over one at a time: the canvas fills them pixel by pixel.
void drawAsTriangles(SoftCanvas& c, const Texture* t, const Quad& q) {
  c.fillTrianglesPixelByPixel(true);
  c.draw(t, q.v, std::array<int, 3>{0, 1, 2});
  c.draw(t, q.v, std::array<int, 3>{0, 2, 3});
}

SoftCanvas ground(int w = 64, int h = 48) {
  SoftCanvas c({w, h});
  c.clear(kGround);
  return c;
}

TEST(SoftCanvas, AnUprightQuadCopiedFromItsPictureMatchesItsTwoTrianglesFilled) {
  // At one texel a pixel both ways read the same texels, so every pixel must agree exactly,
  // including the blend of the half-transparent ones and the diagonal the triangles share.
  auto tex = patchwork(20, 16);
  struct Case {
    const char* what;
    Rgba8 color;
    Vec2 uv0, uv1;
  } cases[] = {
      {"plain", {255, 255, 255, 255}, {0, 0}, {1, 1}},
      {"tinted", {200, 120, 255, 255}, {0, 0}, {1, 1}},
      {"faded", {255, 255, 255, 128}, {0, 0}, {1, 1}},
      {"tinted and faded", {90, 250, 30, 77}, {0, 0}, {1, 1}},
      {"mirrored across", {255, 255, 255, 255}, {1, 0}, {0, 1}},
      {"mirrored up", {255, 255, 255, 200}, {0, 1}, {1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // 20 by 16 pixels, the size of the picture, so that one texel falls on one pixel.
    Quad q = quad(10, 7, 30, 23, k.color, k.uv0, k.uv1);
    SoftCanvas fast = ground(), slow = ground();
    drawAsQuad(fast, tex.get(), q);
    drawAsTriangles(slow, tex.get(), q);
    // Proves that the two canvases took different ways; otherwise equal images would say nothing.
    EXPECT_EQ(fast.cache().builds(), 1);
    EXPECT_EQ(slow.cache().builds(), 0);
    EXPECT_EQ(fast.toImage(), slow.toImage());
  }
}

TEST(SoftCanvas, SolidRectanglesAndTrianglesBlendLikeSourceOver) {
  SoftCanvas c = ground();
  // Half-transparent white over the ground: colour halfway, alpha stays opaque.
  drawAsQuad(c, nullptr, quad(0, 0, 10, 10, {255, 255, 255, 128}));
  // White at alpha 128 over red 20 gives 128 + 20 * 127 / 255, about 138, one away from the 137
  // that the integer division below yields; hence the tolerance.
  Rgba8 p = c.toImage().at(5, 5);
  EXPECT_NEAR(p.r, (20 + 255) / 2, 1);
  EXPECT_NEAR(p.b, (60 + 255) / 2, 1);
  EXPECT_EQ(p.a, 255);
  // The same as two separate triangles: no pixel of the shared diagonal is blended twice.
  SoftCanvas t = ground();
  drawAsTriangles(t, nullptr, quad(0, 0, 10, 10, {255, 255, 255, 128}));
  EXPECT_EQ(t.toImage(), c.toImage());
  // Pixel centres decide coverage: 2.4..5.6 covers the pixels 2..5.
  SoftCanvas edges = ground();
  // The centres of pixels 2 and 5 lie at 2.5 and 5.5, inside the edges; 1.5 and 6.5 lie outside.
  drawAsQuad(edges, nullptr, quad(2.4f, 0, 5.6f, 1, {255, 0, 0, 255}));
  Image img = edges.toImage();
  EXPECT_EQ(img.at(1, 0), kGround);
  EXPECT_EQ(img.at(2, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(img.at(5, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(img.at(6, 0), kGround);
}

TEST(SoftCanvas, CornerColoursAreBlendedAcrossATriangle) {
  SoftCanvas c({40, 40});
  c.clear({0, 0, 0, 255});
  // Only the corner at x = 40 is blue, so the share of blue is x / 40. At pixel (1, 20) the centre
  // gives 1.5 / 40, a blue of about 10; at (30, 2) it gives 30.5 / 40, about 194.
  std::array<Vertex, 3> v{Vertex{{0, 0}, {255, 0, 0, 255}, {}}, Vertex{{40, 0}, {0, 0, 255, 255}, {}},
                          Vertex{{0, 40}, {255, 0, 0, 255}, {}}};
  c.draw(nullptr, v, std::array<int, 3>{0, 1, 2});
  Image img = c.toImage();
  EXPECT_GT(img.at(1, 20).r, 240);
  EXPECT_LT(img.at(1, 20).b, 15);
  EXPECT_GT(img.at(30, 2).b, 150);
  EXPECT_EQ(img.at(39, 39), (Rgba8{0, 0, 0, 255}));  // outside the triangle
}

TEST(SoftCanvas, QuadsOffTheCanvasAreClippedAndHugeOnesStillDrawn) {
  auto tex = Texture::create(Image(8, 8, {0, 200, 0, 255}), "green");
  SoftCanvas c = ground(32, 32);
  // Only pixels 0 to 3 of this quad are on the canvas, and only 28 to 31 of the next, so (4, 4)
  // and (27, 27) must keep the ground.
  drawAsQuad(c, tex.get(), quad(-4, -4, 4, 4, {255, 255, 255, 255}));
  drawAsQuad(c, tex.get(), quad(28, 28, 40, 40, {255, 255, 255, 255}));
  drawAsQuad(c, tex.get(), quad(100, 100, 108, 108, {255, 255, 255, 255}));  // nowhere near
  Image img = c.toImage();
  EXPECT_EQ(img.at(0, 0), (Rgba8{0, 200, 0, 255}));
  EXPECT_EQ(img.at(3, 3), (Rgba8{0, 200, 0, 255}));
  EXPECT_EQ(img.at(4, 4), kGround);
  EXPECT_EQ(img.at(31, 31), (Rgba8{0, 200, 0, 255}));
  EXPECT_EQ(img.at(27, 27), kGround);
  // Far larger than the canvas: filled through its triangles rather than kept as a picture.
  SoftCanvas big = ground(32, 32);
  drawAsQuad(big, tex.get(), quad(-500, -500, 500, 500, {255, 255, 255, 255}));
  EXPECT_EQ(big.cache().builds(), 0);
  EXPECT_EQ(big.toImage(), Image(32, 32, {0, 200, 0, 255}));
}

TEST(SoftCanvas, AScaledAtlasCellNeverShowsItsNeighbour) {
  // Red and blue halves; the red one drawn three times its size and at a third.
  Image atlas(16, 8, {0, 0, 255, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) atlas.set(x, y, {255, 0, 0, 255});
  auto tex = Texture::create(std::move(atlas), "atlas");
  // At 24 pixels the last centre reads texel position 23.5 / 3 = 7.83, past the middle of the last
  // red texel at 7.5. An unclamped linear filter would mix in a third of the blue one there. At 3
  // pixels each covers 8/3 texels, so the risk is in the averaging.
  for (float side : {24.0f, 3.0f}) {
    SoftCanvas c = ground();
    drawAsQuad(c, tex.get(), quad(4, 4, 4 + side, 4 + side, {255, 255, 255, 255}, {0, 0}, {0.5f, 1}));
    Image img = c.toImage();
    for (int y = 4; y < 4 + static_cast<int>(side); ++y)
      for (int x = 4; x < 4 + static_cast<int>(side); ++x) ASSERT_EQ(img.at(x, y), (Rgba8{255, 0, 0, 255})) << x << "," << y;
  }
}

TEST(SoftCanvas, PicturesAreScaledOnceAndAgainWhenTheirTextureOrSizeChanges) {
  auto tex = patchwork(16, 16);
  SoftCanvas c = ground();
  Quad q = quad(5, 5, 37, 37, {255, 255, 255, 255});
  drawAsQuad(c, tex.get(), q);
  drawAsQuad(c, tex.get(), quad(1, 1, 33, 33, {255, 255, 255, 255}));  // moved: the same picture
  EXPECT_EQ(c.cache().builds(), 1);
  drawAsQuad(c, tex.get(), quad(5, 5, 45, 37, {255, 255, 255, 255}));  // wider
  EXPECT_EQ(c.cache().builds(), 2);
  // The next draw has the size of the first one, so a cached picture of that size exists; it must
  // not be used, because the texture's content has changed.
  tex->update(Image(16, 16, {9, 9, 9, 255}));
  drawAsQuad(c, tex.get(), q);
  EXPECT_EQ(c.cache().builds(), 3);
  EXPECT_EQ(c.toImage().at(20, 20), (Rgba8{9, 9, 9, 255}));
}

TEST(SoftCanvas, TheCacheDropsTheLeastRecentlyUsedPastItsBudget) {
  // Room for about two 32x32 pictures.
  SoftCanvas c({64, 64}, 2 * 32 * 32 * 4 + 1024);
  auto a = patchwork(32, 32), b = patchwork(32, 32), d = patchwork(32, 32);
  Quad q = quad(0, 0, 32, 32, {255, 255, 255, 255});
  drawAsQuad(c, a.get(), q);
  drawAsQuad(c, b.get(), q);
  drawAsQuad(c, a.get(), q);  // a is now the newer of the two
  drawAsQuad(c, d.get(), q);  // drops b
  EXPECT_EQ(c.cache().size(), 2u);
  EXPECT_LE(c.cache().bytes(), 2 * 32 * 32 * 4 + 1024u);
  // a must still be there, so the count stays at 3; b was dropped, and drawing it builds a fourth
  // picture.
  drawAsQuad(c, a.get(), q);
  EXPECT_EQ(c.cache().builds(), 3);
  drawAsQuad(c, b.get(), q);
  EXPECT_EQ(c.cache().builds(), 4);
}

// A tween or a particle draws a new size every frame: those pictures must not stay for good.
TEST(SoftPictureCache, PicturesNotDrawnForTheirMaxAgeGoAndOnesDrawnMeanwhileStay) {
  PictureCache cache(std::size_t{1} << 20, 3);
  auto tex = patchwork(8, 8);
  const TexelRect all{0, 0, 8, 8};
  for (int side = 4; side < 12; ++side) cache.get(*tex, all, side, side, false, false);  // a tween
  EXPECT_EQ(cache.size(), 8u);
  for (int frame = 0; frame < 3; ++frame) {
    cache.age();
    cache.get(*tex, all, 11, 11, false, false);  // where the tween ended, drawn every frame
  }
  EXPECT_EQ(cache.size(), 8u);  // three ages: none too old yet
  cache.age();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), 11u * 11u * 4u + 11u * sizeof(Picture::Row));
  EXPECT_EQ(cache.builds(), 8);  // the one still drawn was never built again
  for (int frame = 0; frame < 10; ++frame) cache.age();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

// The canvas ages its pictures at every clear, the start of each frame.
TEST(SoftCanvas, ClearingAgesThePicturesOfQuadsNoLongerDrawn) {
  SoftCanvas c({64, 64});
  auto tex = patchwork(16, 16);
  drawAsQuad(c, tex.get(), quad(0, 0, 20, 20, {255, 255, 255, 255}));
  for (std::uint64_t i = 0; i < 2 * PictureCache::kDefaultMaxAge; ++i) {
    c.clear({0, 0, 0, 255});
    drawAsQuad(c, tex.get(), quad(0, 0, 32, 32, {255, 255, 255, 255}));
  }
  EXPECT_EQ(c.cache().size(), 1u);
  EXPECT_EQ(c.cache().builds(), 2);
}

// A picture drawn in one opaque colour frame after frame (a ball's outline in its grade's colour)
// is kept tinted from its second frame on; a colour that changes every frame, or one that fades,
// is applied while blending. Either way the pixels are those of the tint applied as it blends.
TEST(SoftCanvas, AnOpaqueTintKeptWithItsPictureLooksAsTheTintAppliedWhileBlending) {
  auto tex = patchwork(20, 16);
  struct Case {
    const char* what;
    Rgba8 (*colour)(int frame);
    std::size_t kept;  // pictures in the cache after the last frame
  } cases[] = {
      {"the same opaque tint", [](int) { return Rgba8{200, 120, 60, 255}; }, 2},
      {"a tint changing every frame", [](int f) { return Rgba8{static_cast<std::uint8_t>(100 + f), 90, 80, 255}; }, 1},
      {"a faded tint", [](int) { return Rgba8{200, 120, 60, 128}; }, 1},
      {"white", [](int) { return Rgba8{255, 255, 255, 255}; }, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SoftCanvas c = ground();
    for (int frame = 0; frame < 4; ++frame) {
      c.clear(kGround);
      // A quad at one texel a pixel: the triangles read the very texels the picture holds.
      const Quad q = quad(10, 7, 30, 23, k.colour(frame));
      drawAsQuad(c, tex.get(), q);
      SoftCanvas slow = ground();
      drawAsTriangles(slow, tex.get(), q);
      ASSERT_EQ(c.toImage(), slow.toImage()) << "frame " << frame;
    }
    EXPECT_EQ(c.cache().size(), k.kept);
    EXPECT_EQ(c.cache().builds(), 1);
  }
}

TEST(SoftCanvas, DrawsIntoMemoryItIsGivenWithWiderRows) {
  SoftCanvas c({8, 4});
  std::vector<std::uint32_t> memory(12 * 4, 0xdeadbeefu);
  c.attach(memory.data(), 12);
  EXPECT_TRUE(c.attached());
  c.clear({1, 2, 3, 255});
  drawAsQuad(c, nullptr, quad(0, 0, 8, 1, {255, 0, 0, 255}));
  EXPECT_EQ(memory[0], pack(Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(memory[12], pack(Rgba8{1, 2, 3, 255}));
  for (int y = 0; y < 4; ++y)
    for (int x = 8; x < 12; ++x) EXPECT_EQ(memory[static_cast<std::size_t>(y * 12 + x)], 0xdeadbeefu);
  EXPECT_EQ(c.toImage().at(7, 3), (Rgba8{1, 2, 3, 255}));
  EXPECT_EQ(c.ownBytes(), 0u);
  // Back on memory of its own, it is a whole canvas again.
  c.attach(nullptr, 0);
  EXPECT_FALSE(c.attached());
  EXPECT_EQ(c.ownBytes(), 8u * 4u * 4u);
  c.clear({4, 5, 6, 255});
  drawAsQuad(c, nullptr, quad(7, 3, 8, 4, {0, 255, 0, 255}));
  EXPECT_EQ(c.toImage().at(0, 0), (Rgba8{4, 5, 6, 255}));
  EXPECT_EQ(c.toImage().at(7, 3), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(memory[12], pack(Rgba8{1, 2, 3, 255}));
}

TEST(SoftCanvas, ResamplingBlursAndKeepsAnEvenColour) {
  SoftCanvas c({40, 40});
  c.clear({10, 20, 30, 255});
  c.resample({10, 10});
  EXPECT_EQ(c.toImage(), Image(40, 40, {10, 20, 30, 255}));
  // Covers pixels 18 to 21, so white found at 24 can only have come from the resampling.
  drawAsQuad(c, nullptr, quad(18, 18, 22, 22, {255, 255, 255, 255}));
  c.resample({10, 10});
  Image img = c.toImage();
  EXPECT_LT(img.at(20, 20).r, 255);
  EXPECT_GT(img.at(24, 20).r, 10);  // spread beyond the square
}

TEST(SoftPixels, TheWideBlendGivesTheSameSumsAsThePixelOne) {
  std::mt19937 random(7);
  std::vector<std::uint32_t> src(67), dst(67), opaque(67);
  for (std::size_t i = 0; i < src.size(); ++i) {
    Rgba8 s{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
            static_cast<std::uint8_t>(i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : random())};
    src[i] = premultiply(s);
    opaque[i] = src[i] | 0xff000000u;
    dst[i] = static_cast<std::uint32_t>(random());
  }
  const Tint tint = Tint::of({200, 17, 255, 140});
  const Tint opaqueTint = Tint::of({200, 17, 255, 255});
  // Lengths shorter than eight lanes, a whole number of them, and ones with each kind of rest.
  for (int n : {1, 3, 7, 8, 12, 67}) {
    SCOPED_TRACE(n);
    const auto count = static_cast<std::size_t>(n);
    std::vector<std::uint32_t> plain = dst, tinted = dst, solid = dst, copied = dst, mixed(count);
    overSpan(src.data(), plain.data(), n);
    overSpanTinted(src.data(), tinted.data(), n, tint);
    copySpanTinted(opaque.data(), copied.data(), n, opaqueTint);
    overSpanSolid(src[3], solid.data(), n);
    mixRows(src.data(), dst.data(), 77, mixed.data(), n);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(mixed[i], mix(src[i], dst[i], 77)) << i;
      ASSERT_EQ(plain[i], over(src[i], dst[i])) << i;
      ASSERT_EQ(tinted[i], over(tint.apply(src[i]), dst[i])) << i;
      ASSERT_EQ(copied[i], over(opaqueTint.apply(opaque[i]), dst[i])) << i;
      ASSERT_EQ(solid[i], over(src[3], dst[i])) << i;
    }
    for (std::size_t i = count; i < dst.size(); ++i) {
      ASSERT_EQ(plain[i], dst[i]) << "past the span " << i;
      ASSERT_EQ(tinted[i], dst[i]) << "past the span " << i;
      ASSERT_EQ(copied[i], dst[i]) << "past the span " << i;
      ASSERT_EQ(solid[i], dst[i]) << "past the span " << i;
    }
  }
}

TEST(SoftPixels, SourceOverMatchesTheStraightAlphaFormula) {
  for (int a : {0, 1, 64, 127, 128, 200, 254, 255})
    for (int s : {0, 90, 255})
      for (int d : {0, 33, 255}) {
        Rgba8 src{static_cast<std::uint8_t>(s), 0, 0, static_cast<std::uint8_t>(a)};
        // For alpha 128, source 255 and ground 33 the formula gives 128 + 33 * 127 / 255, about
        // 144.4. The limit of 1.01 allows one step of rounding. The ground is opaque, so the
        // result must be too.
        Rgba8 out = unpack(over(premultiply(src), pack(Rgba8{static_cast<std::uint8_t>(d), 0, 0, 255})));
        double expected = s * a / 255.0 + d * (255 - a) / 255.0;
        EXPECT_NEAR(out.r, expected, 1.01) << "alpha " << a << " src " << s << " dst " << d;
        EXPECT_EQ(out.a, 255);
      }
}

}  // namespace
}  // namespace eng::soft
