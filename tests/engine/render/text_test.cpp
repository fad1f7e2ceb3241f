/*
 * Checks that text is measured, laid out, drawn and cached consistently. FontLibrary answers for a
 * TextStyle and a string, and measure is the yardstick: the tests compare layouts, rendered images
 * and cached textures with it. TextCache sits on top of the library, turns rendered text into
 * textures and drops old ones when its count or byte bound is reached. Most expectations are
 * relations between measurements rather than fixed pixel numbers, so they don't depend on exact
 * glyph sizes.
 */
#include <gtest/gtest.h>

#include "engine/render/font.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/text_cache.hpp"

namespace eng::test {
namespace {

// Shares one library and a default style. Tests that need another style change a copy, so the
// default stays available for comparison.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here keeps the test body from running, so a missing font is reported once
    // and not as a row of wrong sizes.
    ASSERT_TRUE(fonts.available(style)) << "the fonts are missing from " << fonts.folder();
  }
  FontLibrary fonts;
  TextStyle style{};
};

TEST_F(TextTest, WidthGrowsWithTheTextAndTheSize) {
  PixelSize one = fonts.measure(style, "8");
  PixelSize four = fonts.measure(style, "8888");
  EXPECT_GT(one.width, 0);
  // DejaVu digits have one advance: four of them are four times one (give or take rounding).
  EXPECT_NEAR(four.width, 4 * one.width, 2);
  EXPECT_EQ(one.height, four.height);
  EXPECT_EQ(one.height, fonts.lineHeight(style));

  TextStyle big = style;
  // The factor of two expected below rests on the default size being 32.
  big.size = 64;
  PixelSize bigger = fonts.measure(big, "8888");
  EXPECT_NEAR(bigger.width, 2 * four.width, 6);  // hinting keeps it from being exact
  EXPECT_GT(bigger.height, four.height);
}

TEST_F(TextTest, BoldIsWiderThanRegular) {
  TextStyle bold = style;
  bold.weight = FontWeight::Bold;
  EXPECT_GT(fonts.measure(bold, "Level up").width, fonts.measure(style, "Level up").width);
}

TEST_F(TextTest, OutlineAddsItsWidthOnEverySide) {
  TextStyle outlined = style;
  outlined.outlineWidth = 3;
  PixelSize plain = fonts.measure(style, "2048"), wide = fonts.measure(outlined, "2048");
  EXPECT_EQ(wide.width, plain.width + 6);
  EXPECT_EQ(wide.height, plain.height + 6);
}

TEST_F(TextTest, EmptyTextMeasuresOneEmptyLine) {
  PixelSize s = fonts.measure(style, "");
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, fonts.lineHeight(style));
  // Measuring gives one line of height but rendering gives no picture, so for empty text the
  // measured size is not the image size.
  EXPECT_TRUE(fonts.render(style, "").empty());
}

TEST_F(TextTest, LinesStackAndWrapAtSpaces) {
  PixelSize two = fonts.measure(style, "first\nsecond");
  // The advance leads from the first line's top to the second's, and the last line adds its full
  // height.
  EXPECT_EQ(two.height, fonts.lineAdvance(style) + fonts.lineHeight(style));
  EXPECT_EQ(two.width, fonts.measure(style, "second").width);

  TextStyle wrapped = style;
  // One spare pixel keeps these two words on a line; the third word no longer fits, so the break
  // falls after "with".
  wrapped.maxWidth = fonts.measure(style, "diamonds with").width + 1;
  TextLayout lay = fonts.layout(wrapped, "diamonds with numbers no more than");
  ASSERT_GE(lay.lines.size(), 2u);
  EXPECT_EQ(lay.lines[0].text, "diamonds with");
  for (auto& line : lay.lines) EXPECT_LE(line.width, wrapped.maxWidth);
}

TEST_F(TextTest, AlignmentPlacesShortLinesInTheBlock) {
  TextStyle centred = style;
  centred.align = TextAlign::Center;
  TextLayout lay = fonts.layout(centred, "wide line\nab");
  ASSERT_EQ(lay.lines.size(), 2u);
  EXPECT_EQ(lay.lines[0].x, 0);
  // The offset is half the space left over; the tolerance of one pixel allows for rounding an odd
  // remainder.
  EXPECT_NEAR(lay.lines[1].x, (lay.size.width - lay.lines[1].width) / 2, 1);
  centred.align = TextAlign::Right;
  lay = fonts.layout(centred, "wide line\nab");
  EXPECT_EQ(lay.lines[1].x + lay.lines[1].width, lay.size.width);
}

TEST_F(TextTest, RenderedTextHasTheMeasuredSizeAndItsColours) {
  TextStyle s = style;
  s.size = 48;
  s.color = Color{1, 0, 0, 1};
  s.outlineWidth = 2;
  s.outlineColor = Color::black();
  Image img = fonts.render(s, "H");
  EXPECT_EQ(img.size(), fonts.measure(s, "H"));
  bool sawRed = false, sawBlack = false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Rgba8 p = img.at(x, y);
      // Partly transparent pixels at the glyph edges are skipped, as their colours say nothing
      // definite.
      if (p.a == 255 && p.r == 255 && p.g == 0) sawRed = true;
      if (p.a == 255 && p.r == 0 && p.g == 0 && p.b == 0) sawBlack = true;
    }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawBlack);
  EXPECT_EQ(fonts.render(s, "H"), img);  // rasterising repeats exactly
}

TEST_F(TextTest, PainterDrawsTextIntoABox) {
  Image canvas(200, 80);
  Rect at = Painter(canvas).drawText(fonts, TextStyle{.size = 30, .align = TextAlign::Center}, "128", {0, 0, 200, 80});
  EXPECT_GT(canvas.countVisiblePixels(), 50);
  EXPECT_NEAR(at.x + at.w / 2, 100, 1);
  EXPECT_NEAR(at.y + at.h / 2, 40, 1);
}

TEST_F(TextTest, CacheRasterisesEachTextAndStyleOnce) {
  TextCache cache(fonts, 8);
  TexturePtr a = cache.get(style, "Score");
  TexturePtr b = cache.get(style, "Score");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  // The first get was a miss that drew the text; the second found it, hence one hit.
  EXPECT_EQ(cache.hits(), 1);
  TextStyle yellow = style;
  yellow.color = Color{1, 1, 0, 1};
  // Colour is part of the key, because it is baked into the texture.
  EXPECT_NE(cache.get(yellow, "Score"), a);
  EXPECT_EQ(cache.get(style, ""), nullptr);
  EXPECT_EQ(a->width(), fonts.measure(style, "Score").width);
  for (int i = 0; i < 20; ++i) cache.get(style, std::to_string(i));
  EXPECT_LE(cache.size(), 8u);
}

TEST_F(TextTest, CacheStaysUnderItsByteBoundDroppingTheLeastRecentlyUsed) {
  // The scores in this test have six digits, and digits share one advance, so each costs about as
  // much as this one at four bytes a pixel.
  const PixelSize one = fonts.measure(style, "100000");
  const std::size_t perText = static_cast<std::size_t>(one.width) * static_cast<std::size_t>(one.height) * 4;
  ASSERT_GT(perText, 0u);
  // Room for about five scores, and no count bound to speak of.
  TextCache cache(fonts, 100000, perText * 5 + perText / 2);
  TexturePtr kept = cache.get(style, "100000");
  for (int i = 100001; i < 100400; ++i) {
    cache.get(style, std::to_string(i));
    ASSERT_LE(cache.bytes(), cache.maxBytes()) << i;
    // A text drawn every frame is never the least recently used one.
    EXPECT_EQ(cache.get(style, "100000"), kept) << i;
  }
  EXPECT_GE(cache.size(), 3u);
  EXPECT_LE(cache.size(), 6u);
  const std::int64_t misses = cache.misses();
  // The newest is looked up first: asking for the dropped 100001 adds it again and could push
  // another text out.
  cache.get(style, "100399");
  EXPECT_EQ(cache.misses(), misses) << "the newest stays";
  cache.get(style, "100001");
  EXPECT_EQ(cache.misses(), misses + 1) << "the oldest went";
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextTest, APictureLargerThanTheWholeBoundIsStillDrawn) {
  // Sixteen bytes hold four pixels, far less than this text. The newest entry stays although it is
  // over the bound, and leaves when the next one comes.
  TextCache cache(fonts, 512, 16);
  TexturePtr big = cache.get(style, "a long line of text");
  ASSERT_TRUE(big);
  EXPECT_EQ(cache.size(), 1u);
  cache.get(style, "another");
  EXPECT_EQ(cache.size(), 1u) << "the older one made room";
}

// A plain TEST, so it also runs where the fixture's fonts are absent.
TEST(FontLibrary, AMissingFontGivesEmptyResults) {
  FontLibrary fonts;
  TextStyle s;
  s.fontPath = "/nonexistent/font.ttf";
  EXPECT_FALSE(fonts.available(s));
  EXPECT_EQ(fonts.measure(s, "abc").width, 0);
  EXPECT_TRUE(fonts.render(s, "abc").empty());
}

}  // namespace
}  // namespace eng::test
