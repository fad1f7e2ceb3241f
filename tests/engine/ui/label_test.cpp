/*
 * Checks how labels lay out text: alignment, wrapping, markup, sprites in the text and shrinking
 * to fit. Most tests build a label of a known size, run its mesh step with the renderer's text
 * cache, and then look at the resulting pieces, each a run of text or a sprite with its own box.
 * Real fonts are measured, so widths are compared with bounds or with each other, and heights with
 * the font's line height. The best-fit tests lay a label out before and after the setting to show
 * that it made the difference.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_atlas.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class LabelTest : public UiFixture {
 protected:
  Label* label(const std::string& text, Vec2 size, float fontSize = 40) {
    // Anchors and pivot are all in the middle, so the boxes of the pieces are relative to the
    // rectangle's centre: a width of 600 runs from -300 to 300.
    GameObject* g = make("label", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
    auto* l = g->addComponent<Label>();
    l->setText(text);
    l->setFontSize(fontSize);
    return l;
  }
  const std::vector<Label::Piece>& laidOut(Label& l) {
    MeshContext ctx{&render->texts(), canvas->scaleFactor(), canvas};
    // The pieces are made by this step, so a label that was changed has to pass through here again
    // before its pieces are read.
    l.mesh(ctx);
    return l.pieces();
  }
};

TEST_F(LabelTest, AlignmentPlacesTheTextBlockInItsRectangle) {
  Label* l = label("Score", {600, 200});
  struct Case {
    TextAlign h;
    VerticalAlign v;
  } cases[] = {{TextAlign::Left, VerticalAlign::Top},
               {TextAlign::Center, VerticalAlign::Middle},
               {TextAlign::Right, VerticalAlign::Bottom}};
  for (auto c : cases) {
    l->setAlignment(c.h);
    l->setVerticalAlignment(c.v);
    const auto& p = laidOut(*l);
    ASSERT_EQ(p.size(), 1u);
    Rect b = p[0].box;
    EXPECT_GT(b.w, 60);
    EXPECT_LT(b.w, 200);
    EXPECT_NEAR(b.h, render->fonts().lineHeight({.size = 40}), 1);
    // A box's x is its left edge and its y the bottom one. Right-aligned text therefore starts at
    // 300 minus its width, and bottom-aligned text has its top at -100 plus its height.
    float left = c.h == TextAlign::Left ? -300 : c.h == TextAlign::Center ? -b.w / 2 : 300 - b.w;
    float top = c.v == VerticalAlign::Top ? 100 : c.v == VerticalAlign::Middle ? b.h / 2 : -100 + b.h;
    EXPECT_NEAR(b.x, left, 0.01f);
    EXPECT_NEAR(b.y + b.h, top, 0.01f);
  }
}

TEST_F(LabelTest, LongTextWrapsToTheRectanglesWidthUnlessWrappingIsOff) {
  Label* l = label("one two three four five six seven eight nine ten", {300, 400});
  const float lineHeight = static_cast<float>(render->fonts().lineHeight({.size = 40}));
  // Text without markup is a single piece even over several lines, so the box of the first piece
  // spans the whole wrapped block.
  Rect wrapped = laidOut(*l)[0].box;
  EXPECT_LE(wrapped.w, 300);
  EXPECT_GT(wrapped.h, 3 * lineHeight);
  l->setWrap(false);
  Rect single = laidOut(*l)[0].box;
  EXPECT_GT(single.w, 300);
  EXPECT_NEAR(single.h, lineHeight, 1);
  Vec2 pref = l->preferredSize();
  EXPECT_NEAR(pref.x, single.w, 0.01f);
}

TEST_F(LabelTest, RichTextBreaksIntoPiecesWithTheirOwnColoursAndSizesOnOneBaseline) {
  Label* l = label("BEST:<color=#FFFF00><size=60>1234</size></color> pts", {800, 200});
  l->setAlignment(TextAlign::Center);
  const auto& p = laidOut(*l);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].text, "BEST:");
  EXPECT_FALSE(p[0].color);
  EXPECT_EQ(p[1].text, "1234");
  EXPECT_EQ(p[1].color, Color::rgba8(255, 255, 0));
  EXPECT_EQ(p[1].fontSize, 60);
  EXPECT_EQ(p[2].text, " pts");
  EXPECT_NEAR(p[0].box.x + p[0].box.w, p[1].box.x, 0.01f) << "pieces follow each other";
  EXPECT_NEAR(p[1].box.x + p[1].box.w, p[2].box.x, 0.01f);
  // The line is centred as a whole, not piece by piece: the left edge of the first piece and the
  // right edge of the last must be equally far from 0.
  EXPECT_NEAR((p[0].box.x + p[2].box.x + p[2].box.w) / 2, 0, 0.01f) << "the line is centred";
  // One baseline: the bigger run reaches higher and lower by its share of the height.
  const float kAscent = 0.797f;
  // The baseline is taken to lie 0.203 of a box's height above its bottom, so the taller box has
  // to start lower for both to meet.
  float base0 = p[0].box.y + p[0].box.h * (1 - kAscent), base1 = p[1].box.y + p[1].box.h * (1 - kAscent);
  EXPECT_NEAR(base0, base1, 0.01f);
  EXPECT_GT(p[1].box.h, p[0].box.h);

  // The tagged run keeps its colour whatever the label's colour; the others take the label's.
  l->setColor({0, 0, 0, 0.5f});
  UiMesh m;
  l->populateMesh(m, {&render->texts(), 1, canvas});
  ASSERT_EQ(m.draws().size(), 3u);
  // A tinted draw takes the label's colour; the tagged run is not tinted and carries its yellow in
  // its vertices instead.
  EXPECT_TRUE(m.draws()[0].tinted);
  EXPECT_FALSE(m.draws()[1].tinted);
  EXPECT_EQ(m.draws()[1].vertices[0].color, Color::rgba8(255, 255, 0));
}

TEST_F(LabelTest, RichTextLinesAndWrappingAcrossRuns) {
  Label* l = label("SCORE\n<color=#FFFF00>1234567 890</color>", {220, 400}, 40);
  const auto& p = laidOut(*l);
  // The coloured run is too wide for 220 and breaks at its space, which belongs to neither piece.
  // One tag thus gives two pieces, each on a line of its own below the first.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].text, "SCORE");
  EXPECT_EQ(p[1].text, "1234567");
  EXPECT_EQ(p[2].text, "890");
  EXPECT_GT(p[0].box.y, p[1].box.y);
  EXPECT_GT(p[1].box.y, p[2].box.y);
  EXPECT_EQ(p[1].box.x, p[2].box.x) << "both left-aligned";
}

TEST_F(LabelTest, SpriteTagsShowTheCanvassSpritesOneEmHigh) {
  SpriteAtlasBuilder atlas("Nums");
  atlas.add("7", ::eng::Image(40, 80, {255, 255, 255, 255}));
  canvas->addSpriteAtlas("Nums", atlas.build());
  // A sprite is found with its atlas named or by its own name alone. At font size 50 the 40 x 80
  // sprite is 50 high and 50 * 40 / 80 = 25 wide.
  Label* l = label("<sprite=\"Nums\" name=\"7\"><sprite name=\"7\"><sprite name=\"missing\">!", {600, 100}, 50);
  const auto& p = laidOut(*l);
  ASSERT_EQ(p.size(), 3u) << "an unknown sprite shows nothing";
  ASSERT_TRUE(p[0].sprite);
  ASSERT_TRUE(p[1].sprite);
  EXPECT_EQ(p[0].box.h, 50);
  EXPECT_EQ(p[0].box.w, 25) << "its own aspect";
  EXPECT_EQ(p[1].box.x, p[0].box.x + 25);
  EXPECT_EQ(p[2].text, "!");
}

TEST_F(LabelTest, ALabelWithoutMarkupShowsItsTextAsIs) {
  Label* l = label("a <color=#FF0000>b</color>", {800, 100});
  l->setRichText(false);
  const auto& p = laidOut(*l);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "a <color=#FF0000>b</color>");
}

TEST_F(LabelTest, ASizeFitterTakesTheLabelsPreferredSize) {
  Label* l = label("Fit me", {10, 10});
  auto* fit = l->gameObject().addComponent<ContentSizeFitter>();
  fit->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fit->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // The fitter works during the frame; until then the label keeps its 10 x 10 rectangle.
  frame();
  Vec2 pref = l->preferredSize();
  EXPECT_GT(pref.x, 50);
  EXPECT_EQ(l->rectTransform().size(), pref);
}

// Whether every piece lies inside the centred rectangle of `size` (half a unit of slack: measured
// sizes are whole pixels).
bool inside(const std::vector<Label::Piece>& pieces, Vec2 size) {
  for (const auto& p : pieces)
    if (p.box.x < -size.x / 2 - 0.5f || p.box.x + p.box.w > size.x / 2 + 0.5f || p.box.y < -size.y / 2 - 0.5f ||
        p.box.y + p.box.h > size.y / 2 + 0.5f)
      return false;
  // A label that laid out nothing does not count as fitting, or an empty result would pass every
  // check below.
  return !pieces.empty();
}

TEST_F(LabelTest, BestFitShrinksALineThatRunsPastItsRectangleToTheLargestSizeThatFits) {
  const Vec2 disc{88, 104};
  Label* l = label("1000", disc, 48);
  l->setWrap(false);
  // Weight and outline are set before the fit is asked for, and the comparison label further down
  // repeats them, because both can change the measured size.
  l->setFontWeight(FontWeight::Bold);
  l->setOutline(3);
  EXPECT_FALSE(inside(laidOut(*l), disc)) << "without best fit the number runs past its disc";
  EXPECT_EQ(l->shownFontSize(), 48);
  l->setBestFit(20);
  EXPECT_TRUE(inside(laidOut(*l), disc));
  const float shown = l->shownFontSize();
  EXPECT_LT(shown, 48);
  EXPECT_GT(shown, 20);
  EXPECT_EQ(l->fontSize(), 48) << "the size asked for stays";
  // One size more would not have fitted.
  Label* bigger = label("1000", disc, shown + 1);
  bigger->setWrap(false);
  bigger->setFontWeight(FontWeight::Bold);
  bigger->setOutline(3);
  EXPECT_FALSE(inside(laidOut(*bigger), disc));
  // A text that fits keeps its size.
  l->setText("12");
  EXPECT_TRUE(inside(laidOut(*l), disc));
  EXPECT_EQ(l->shownFontSize(), 48);
}

TEST_F(LabelTest, BestFitShrinksWrappedLinesUntilTheyFitTheHeight) {
  // This local hides the fixture's frame() for the rest of the test.
  const Vec2 frame{840, 130};
  Label* l = label("Level up, and diamonds with numbers no more than 2048 will be cleared!", frame, 56);
  EXPECT_FALSE(inside(laidOut(*l), frame)) << "three wrapped lines are taller than the frame";
  l->setBestFit(24);
  const auto& p = laidOut(*l);
  EXPECT_TRUE(inside(p, frame));
  EXPECT_LT(l->shownFontSize(), 56);
  EXPECT_EQ(p[0].fontSize, l->shownFontSize()) << "laid out at the size shown";
  const float line = static_cast<float>(render->fonts().lineHeight({.size = static_cast<int>(l->shownFontSize())}));
  // Height tells the wrapping: a single line would be about one line height, so more than 1.5
  // means at least two.
  EXPECT_GT(p[0].box.h, 1.5f * line) << "still wrapped over lines";
}

TEST_F(LabelTest, BestFitStopsAtItsMinimumAndLeavesUnsizedRectanglesAlone) {
  Label* l = label("a text far too long for this", {60, 40}, 40);
  l->setWrap(false);
  l->setBestFit(30);
  laidOut(*l);
  EXPECT_EQ(l->shownFontSize(), 30) << "never below the minimum, even when nothing fits";
  // A rectangle without a size gives nothing to fit into, so the text stays at 40 and does not
  // drop to the minimum of 10.
  Label* unsized = label("a text far too long for this", {0, 0}, 40);
  unsized->setBestFit(10);
  laidOut(*unsized);
  EXPECT_EQ(unsized->shownFontSize(), 40);
}

TEST_F(LabelTest, BestFitShrinksMarkupSizesInProportion) {
  const Vec2 box{300, 80};
  Label* l = label("BEST <size=80>123456</size>", box, 40);
  l->setWrap(false);
  l->setBestFit(10);
  const auto& p = laidOut(*l);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(inside(p, box));
  EXPECT_LT(l->shownFontSize(), 40);
  // Sizes in the markup shrink by the same factor as the label's own: if 40 came down to 30, the
  // 80 would become 60.
  EXPECT_NEAR(p[1].fontSize, 80 * l->shownFontSize() / 40, 0.01f);
}

}  // namespace
}  // namespace eng::ui::test
