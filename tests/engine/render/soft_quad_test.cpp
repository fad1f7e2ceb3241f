#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/render/soft_canvas.hpp"
#include "engine/render/soft_pixels.hpp"
#include "engine/render/soft_span.hpp"
#include "engine/render/texture.hpp"

namespace eng::soft {
namespace {

constexpr Rgba8 kGround{20, 40, 60, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kHalf{255, 255, 255, 128};

// Hard edges, soft edges, clear and opaque texels: a ring like a ball's outline around a faint
// disc, on a checker of colours, so that every texel read wrong shows.
TexturePtr ringOnChecker(int side, TextureFilter filter) {
  Image img(side, side);
  const float c = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
      const auto a = static_cast<std::uint8_t>(d > 1 ? 0 : d > 0.8f ? 255 : d > 0.75f ? 140 : 46);
      const bool odd = ((x / 3) + (y / 3)) % 2 == 1;
      img.set(x, y, {static_cast<std::uint8_t>(odd ? 250 : 30), static_cast<std::uint8_t>(x * 255 / side),
                     static_cast<std::uint8_t>(y * 255 / side), a});
    }
  return Texture::create(std::move(img), "ring", filter);
}

SoftCanvas ground(int w = 96, int h = 80) {
  SoftCanvas c({w, h});
  c.clear(kGround);
  return c;
}

// A sprite's four corners (top-left, top-right, bottom-right, bottom-left of its texture), `side`
// pixels square about `centre`, turned `degrees` clockwise on the canvas.
std::array<Vertex, 4> sprite(Vec2 centre, float side, float degrees, Rgba8 color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
  const float turn = degrees * std::numbers::pi_v<float> / 180;
  const float cs = std::cos(turn) * side / 2, sn = std::sin(turn) * side / 2;
  auto corner = [&](float x, float y, Vec2 uv) {
    return Vertex{{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}, color, uv};
  };
  return {corner(-1, -1, uv0), corner(1, -1, {uv1.x, uv0.y}), corner(1, 1, uv1), corner(-1, 1, {uv0.x, uv1.y})};
}

constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// The reference: the triangles handed over one at a time, which the canvas fills pixel by pixel.
void drawTriangles(SoftCanvas& c, const Texture* t, std::span<const Vertex> v, std::span<const int> indices,
                   bool pixelByPixel = true) {
  c.fillTrianglesPixelByPixel(pixelByPixel);
  for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) c.draw(t, v, indices.subspan(i, 3));
}

// How far a drawing strays from the reference: pixels differing by more than a few levels in
// some channel, out of the pixels the reference drew at all.
struct Difference {
  int pixels = 0;
  int drawn = 0;
};

// Both turned ways round a texel can land on either side of a texel's edge, or a pixel centre
// on either side of a quad's: a few pixels in a thousand may differ, by anything. Most cases
// differ in none.
constexpr int kDelta = 2;
bool closeEnough(const Difference& d) { return d.pixels <= std::max(2, d.drawn / 1000); }

Difference compare(const Image& fast, const Image& slow) {
  Difference d;
  for (int y = 0; y < fast.height(); ++y)
    for (int x = 0; x < fast.width(); ++x) {
      const Rgba8 a = fast.at(x, y), b = slow.at(x, y);
      const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (most > kDelta) ++d.pixels;
      if (!(b == kGround)) ++d.drawn;
    }
  return d;
}

std::string describe(const Difference& d) {
  return std::to_string(d.pixels) + " of " + std::to_string(d.drawn) + " drawn pixels differ";
}

TEST(SoftQuad, TurnedSpritesMatchTheirTrianglesFilledOneByOne) {
  // Every way the two triangles of a quad come: either diagonal, either winding.
  const std::array<int, 6> orders[] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {2, 1, 0, 3, 2, 0}};
  const float angles[] = {0.1f, 37, 90, 211.7f, -63.4f, 270};
  const float sides[] = {23.3f, 61.7f, 140};  // the texture's 64 texels shrunk, about even, magnified
  const Rgba8 colors[] = {kWhite, {200, 120, 255, 255}, {255, 255, 255, 128}, {90, 250, 30, 77}};
  int turned = 0;
  for (TextureFilter filter : {TextureFilter::Linear, TextureFilter::Nearest}) {
    auto tex = ringOnChecker(64, filter);
    for (const auto& order : orders)
      for (float angle : angles)
        for (float side : sides)
          for (Rgba8 color : colors) {
            SCOPED_TRACE(std::to_string(angle) + " degrees, " + std::to_string(side) + " pixels, colour " +
                         std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," +
                         std::to_string(color.a) + (filter == TextureFilter::Linear ? ", linear" : ", nearest"));
            const auto v = sprite({48.3f, 40.1f}, side, angle, color);
            SoftCanvas fast = ground(), slow = ground();
            fast.draw(tex.get(), v, order);
            drawTriangles(slow, tex.get(), v, order);
            EXPECT_EQ(fast.cache().copies(), 1);  // drawn row by row from the texture itself
            EXPECT_EQ(fast.cache().builds(), 0);
            const Difference d = compare(fast.toImage(), slow.toImage());
            EXPECT_TRUE(closeEnough(d)) << describe(d);
            EXPECT_GT(d.drawn, 0);
            ++turned;
          }
  }
  EXPECT_EQ(turned, 2 * 3 * 6 * 3 * 4);
}

TEST(SoftQuad, UprightAndUpsideDownSpritesStillComeFromTheirPicture) {
  // Square to the canvas they are copied from a picture scaled once, as before; at one texel a
  // pixel that is the triangles' pixels exactly.
  auto tex = ringOnChecker(64, TextureFilter::Linear);
  for (float angle : {0.0f, 180.0f, 0.001f}) {
    SCOPED_TRACE(angle);
    const auto v = sprite({48, 40}, 64, angle, {200, 120, 255, 200});
    SoftCanvas fast = ground(), slow = ground();
    fast.draw(tex.get(), v, kQuad);
    drawTriangles(slow, tex.get(), v, kQuad);
    EXPECT_EQ(fast.cache().builds(), 1);
    EXPECT_EQ(fast.cache().copies(), 0);
    EXPECT_EQ(fast.toImage(), slow.toImage());
  }
}

TEST(SoftQuad, TurnedQuadsAreClippedAtEveryCanvasEdgeAndWriteNothingBeyond) {
  // The canvas drawn into memory with wider rows and a row to spare, all marked: a span that ran
  // past a row's end or the last row would overwrite a mark.
  constexpr int kWidth = 96, kHeight = 80, kPitch = 101;
  constexpr std::uint32_t kMark = 0xdeadbeefu;
  auto tex = ringOnChecker(64, TextureFilter::Linear);
  const Vec2 centres[] = {{0, 40}, {96, 40}, {48, 0}, {48, 80}, {-3, -4}, {99, 83}, {200, 40}, {48, -70}};
  for (const Vec2 centre : centres)
    for (float side : {30.0f, 300.0f}) {
      SCOPED_TRACE(std::to_string(centre.x) + "," + std::to_string(centre.y) + " side " + std::to_string(side));
      std::vector<std::uint32_t> memory(static_cast<std::size_t>(kPitch * (kHeight + 1)), kMark);
      SoftCanvas fast({kWidth, kHeight});
      fast.attach(memory.data(), kPitch);
      fast.clear(kGround);
      SoftCanvas slow = ground(kWidth, kHeight);
      for (const auto* t : {static_cast<const Texture*>(tex.get()), static_cast<const Texture*>(nullptr)}) {
        const auto v = sprite(centre, side, 37, {90, 250, 30, 200});
        fast.draw(t, v, kQuad);
        drawTriangles(slow, t, v, kQuad);
      }
      const Difference d = compare(fast.toImage(), slow.toImage());
      EXPECT_TRUE(closeEnough(d)) << describe(d);
      for (int y = 0; y <= kHeight; ++y)
        for (int x = y < kHeight ? kWidth : 0; x < kPitch; ++x)
          ASSERT_EQ(memory[static_cast<std::size_t>(y * kPitch + x)], kMark) << x << "," << y;
    }
}

TEST(SoftQuad, TurnedQuadsOfTheirColourAloneMatchTheirTriangles) {
  for (Rgba8 color : {Rgba8{255, 0, 0, 255}, Rgba8{30, 200, 90, 128}, Rgba8{0, 0, 0, 0}})
    for (float angle : {15.0f, 90.0f, 300.0f}) {
      SCOPED_TRACE(std::to_string(angle) + " degrees, alpha " + std::to_string(color.a));
      const auto v = sprite({40.7f, 35.2f}, 50.3f, angle, color);
      SoftCanvas fast = ground(), slow = ground();
      fast.draw(nullptr, v, kQuad);
      drawTriangles(slow, nullptr, v, kQuad);
      const Difference d = compare(fast.toImage(), slow.toImage());
      EXPECT_TRUE(closeEnough(d)) << describe(d);
    }
}

TEST(SoftQuad, TurnedQuadsSharingAnEdgeBlendEachPixelOnce) {
  // Quads with their corners on pixel centres, so that their edges run through centres: each
  // such centre belongs to one quad of the two that share the edge, as with triangles.
  const Rgba8 once = unpack(over(premultiply(kHalf), pack(kGround)));
  auto diamond = [](float cx, float cy, float r) {
    return std::array<Vertex, 4>{Vertex{{cx, cy - r}, kHalf, {}}, Vertex{{cx + r, cy}, kHalf, {}},
                                 Vertex{{cx, cy + r}, kHalf, {}}, Vertex{{cx - r, cy}, kHalf, {}}};
  };
  // A row of diamonds touching corner to corner and a second row in their gaps, sharing all edges.
  SoftCanvas fast = ground(), slow = ground();
  for (int k = 0; k < 4; ++k)
    for (const auto& v : {diamond(10.5f + 20.0f * static_cast<float>(k), 30.5f, 10),
                          diamond(20.5f + 20.0f * static_cast<float>(k), 40.5f, 10)}) {
      fast.draw(nullptr, v, kQuad);
      drawTriangles(slow, nullptr, v, kQuad);
    }
  Image img = fast.toImage();
  EXPECT_EQ(img, slow.toImage());
  for (int y = 31; y < 40; ++y)
    for (int x = 21; x < 70; ++x) ASSERT_EQ(img.at(x, y), once) << x << "," << y;

  // Squares a quarter turned (their texture on its side, so that they are no upright picture),
  // two by two, sharing level and upright edges.
  auto white = Texture::create(Image(4, 4, kWhite), "white");
  SoftCanvas fastSquares = ground(), slowSquares = ground();
  for (float x : {20.5f, 40.5f})
    for (float y : {20.5f, 40.5f}) {
      const auto v = sprite({x, y}, 20, 90, kHalf);
      fastSquares.draw(white.get(), v, kQuad);
      drawTriangles(slowSquares, white.get(), v, kQuad);
    }
  img = fastSquares.toImage();
  EXPECT_EQ(img, slowSquares.toImage());
  for (int y = 11; y < 51; ++y)
    for (int x = 11; x < 51; ++x) ASSERT_EQ(img.at(x, y), once) << x << "," << y;
  EXPECT_EQ(img.at(10, 30), kGround);
  EXPECT_EQ(img.at(30, 51), kGround);
}

TEST(SoftQuad, ATurnedQuadReadsItsTextureAsTheTrianglesDoMirroredInACellOrPastTheEdge) {
  auto tex = ringOnChecker(64, TextureFilter::Nearest);
  struct Case {
    const char* what;
    Vec2 uv0, uv1;
  } cases[] = {
      {"mirrored across", {1, 0}, {0, 1}},
      {"mirrored both ways", {1, 1}, {0, 0}},
      {"one cell of an atlas", {0.25f, 0.5f}, {0.5f, 0.75f}},
      {"past every edge (held at the edge texels)", {-0.5f, -0.25f}, {1.5f, 1.75f}},
      {"past the right and bottom edges", {0.05f, 0.1f}, {1.3f, 1.25f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto v = sprite({48.3f, 40.1f}, 57, 29, kWhite, k.uv0, k.uv1);
    SoftCanvas fast = ground(), slow = ground();
    fast.draw(tex.get(), v, kQuad);
    drawTriangles(slow, tex.get(), v, kQuad);
    EXPECT_EQ(fast.cache().copies(), 1);
    const Difference d = compare(fast.toImage(), slow.toImage());
    EXPECT_TRUE(closeEnough(d)) << describe(d);
  }
}

TEST(SoftQuad, ATurnedQuadShowsItsTextureAsUpdated) {
  auto tex = Texture::create(Image(8, 8, {200, 0, 0, 255}), "red");
  SoftCanvas c = ground();
  const auto v = sprite({48, 40}, 30, 45, kWhite);
  c.draw(tex.get(), v, kQuad);
  EXPECT_EQ(c.toImage().at(48, 40), (Rgba8{200, 0, 0, 255}));
  c.draw(tex.get(), v, kQuad);
  EXPECT_EQ(c.cache().copies(), 1);  // the same texture again: the copy it made is kept
  tex->update(Image(8, 8, {0, 0, 200, 255}));
  c.draw(tex.get(), v, kQuad);
  EXPECT_EQ(c.cache().copies(), 2);
  EXPECT_EQ(c.toImage().at(48, 40), (Rgba8{0, 0, 200, 255}));
}

TEST(SoftQuad, WhatIsNoTurnedSpriteIsFilledTriangleByTriangle) {
  // Each would draw something else as one affine quad; the triangles fill it exactly as before.
  auto tex = ringOnChecker(64, TextureFilter::Linear);
  auto turned = [](Rgba8 color = kWhite) { return sprite({48.3f, 40.1f}, 50, 33, color); };
  struct Case {
    const char* what;
    std::vector<Vertex> v;
    std::array<int, 6> indices;
  };
  std::vector<Case> cases;
  {
    auto v = turned();
    v[2].position = v[2].position + Vec2{6, 3};
    cases.push_back({"not a parallelogram", {v.begin(), v.end()}, kQuad});
  }
  {
    auto v = turned();
    v[1].color = {255, 0, 0, 255};
    cases.push_back({"corners of different colours", {v.begin(), v.end()}, kQuad});
  }
  {
    auto v = turned();
    v[2].uv = {0.7f, 0.9f};
    cases.push_back({"a texture laid on by two different maps", {v.begin(), v.end()}, kQuad});
  }
  {
    auto v = turned();
    cases.push_back({"two triangles sharing one corner", {v.begin(), v.end()}, {0, 1, 2, 0, 3, 1}});
    cases.push_back({"the same triangle twice", {v.begin(), v.end()}, {0, 1, 2, 2, 0, 1}});
    cases.push_back({"a triangle with a corner twice", {v.begin(), v.end()}, {0, 1, 1, 0, 2, 3}});
  }
  {
    auto v = turned();
    for (auto& c : v) c.position = {10.3f + c.uv.x * 40, 10.5f + c.uv.x * 20 + c.uv.y * 0.02f};  // 40 by 0.02 pixels
    cases.push_back({"thinner than a pixel's area", {v.begin(), v.end()}, kQuad});
  }
  {
    auto v = turned();
    for (auto& c : v) c.position = {10 + c.uv.x * 60 + c.uv.y * 30, 10 + c.uv.x * 20 + c.uv.y * 10};  // on one line
    cases.push_back({"no area at all", {v.begin(), v.end()}, kQuad});
  }
  {
    auto v = turned();
    v[1].position.x = std::numeric_limits<float>::quiet_NaN();
    cases.push_back({"a corner not a number", {v.begin(), v.end()}, kQuad});
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SoftCanvas fast = ground(), alone = ground(), slow = ground();
    fast.draw(tex.get(), k.v, k.indices);
    drawTriangles(alone, tex.get(), k.v, k.indices, false);
    drawTriangles(slow, tex.get(), k.v, k.indices);
    EXPECT_EQ(fast.toImage(), alone.toImage());
    const Difference d = compare(fast.toImage(), slow.toImage());
    EXPECT_TRUE(closeEnough(d)) << describe(d);
  }
}

// A radially filled picture is a fan of triangles of one colour about its centre: each is filled
// a row at a time, covering the pixels its pixel-by-pixel fill covers, blending each pixel of a
// shared edge once, reading the same texels.
TEST(SoftQuad, TrianglesOfOneColourAreFilledRowByRowAsPixelByPixel) {
  auto tex = ringOnChecker(64, TextureFilter::Linear);
  const Vec2 centre{48.3f, 40.6f};
  std::vector<Vertex> fan{{centre, kWhite, {0.5f, 0.5f}}};
  for (int k = 0; k <= 9; ++k) {
    const float a = static_cast<float>(k) * 0.61f - 0.2f;
    fan.push_back({{centre.x + 44 * std::cos(a), centre.y + 44 * std::sin(a)}, kWhite,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  std::vector<int> clockwise, counter;
  for (int k = 1; k + 1 < static_cast<int>(fan.size()); ++k) {
    clockwise.insert(clockwise.end(), {0, k, k + 1});
    counter.insert(counter.end(), {0, k + 1, k});
  }
  struct Case {
    const char* what;
    const Texture* texture;
    Rgba8 color;
    const std::vector<int>* order;
  } cases[] = {
      {"textured", tex.get(), kWhite, &clockwise},
      {"textured, wound the other way", tex.get(), kWhite, &counter},
      {"tinted and faded", tex.get(), {90, 250, 30, 140}, &clockwise},
      {"of its colour alone, half transparent", nullptr, kHalf, &counter},
      {"of its colour alone, opaque", nullptr, {200, 10, 60, 255}, &clockwise},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<Vertex> v = fan;
    for (Vertex& corner : v) corner.color = k.color;
    SoftCanvas fast = ground(), slow = ground();
    fast.draw(k.texture, v, *k.order);
    drawTriangles(slow, k.texture, v, *k.order);
    // Rows read the texture from the canvas's premultiplied copy of it; pixels, from its image.
    EXPECT_EQ(fast.cache().copies(), k.texture ? 1 : 0);
    const Difference d = compare(fast.toImage(), slow.toImage());
    EXPECT_GT(d.drawn, 3000);  // most of it lies on the canvas, past its edges too
    EXPECT_TRUE(closeEnough(d)) << describe(d);
  }
}

TEST(SoftSpan, AGatherReadsTheWordsAlongItsLine) {
  // A picture whose every word names its place; walks in every direction, of lengths that end in
  // the wide loop and in the word-by-word one.
  constexpr int kW = 37, kH = 29;
  std::vector<std::uint32_t> picture(kW * kH);
  for (int i = 0; i < kW * kH; ++i) picture[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i) * 2654435761u;
  std::mt19937_64 random(11);
  for (int n : {1, 7, 8, 13, 36}) {
    for (int trial = 0; trial < 40; ++trial) {
      // Two ends on the picture; the walk between them in 32.32 texels.
      auto point = [&](int limit) { return static_cast<std::int64_t>(random() % (static_cast<std::uint64_t>(limit) << 32)); };
      const std::int64_t u0 = point(kW), v0 = point(kH), u1 = point(kW), v1 = point(kH);
      const std::int64_t du = n > 1 ? (u1 - u0) / (n - 1) : 0, dv = n > 1 ? (v1 - v0) / (n - 1) : 0;
      std::vector<std::uint32_t> out(static_cast<std::size_t>(n));
      gatherSpan(picture.data(), kW, u0, v0, du, dv, n, out.data());
      for (int i = 0; i < n; ++i) {
        const std::int64_t u = u0 + i * du, v = v0 + i * dv;
        ASSERT_EQ(out[static_cast<std::size_t>(i)], picture[static_cast<std::size_t>((v >> 32) * kW + (u >> 32))]) << n << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace eng::soft
