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
    GameObject* g = make("label", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
    auto* l = g->addComponent<Label>();
    l->setText(text);
    l->setFontSize(fontSize);
    return l;
  }
  const std::vector<Label::Piece>& laidOut(Label& l) {
    MeshContext ctx{&render->texts(), canvas->scaleFactor(), canvas};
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
    float left = c.h == TextAlign::Left ? -300 : c.h == TextAlign::Center ? -b.w / 2 : 300 - b.w;
    float top = c.v == VerticalAlign::Top ? 100 : c.v == VerticalAlign::Middle ? b.h / 2 : -100 + b.h;
    EXPECT_NEAR(b.x, left, 0.01f);
    EXPECT_NEAR(b.y + b.h, top, 0.01f);
  }
}

TEST_F(LabelTest, LongTextWrapsToTheRectanglesWidthUnlessWrappingIsOff) {
  Label* l = label("one two three four five six seven eight nine ten", {300, 400});
  const float lineHeight = static_cast<float>(render->fonts().lineHeight({.size = 40}));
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
  EXPECT_NEAR((p[0].box.x + p[2].box.x + p[2].box.w) / 2, 0, 0.01f) << "the line is centred";
  // One baseline: the bigger run reaches higher and lower by its share of the height.
  const float kAscent = 0.797f;
  float base0 = p[0].box.y + p[0].box.h * (1 - kAscent), base1 = p[1].box.y + p[1].box.h * (1 - kAscent);
  EXPECT_NEAR(base0, base1, 0.01f);
  EXPECT_GT(p[1].box.h, p[0].box.h);

  // The tagged run keeps its colour whatever the label's colour; the others take the label's.
  l->setColor({0, 0, 0, 0.5f});
  UiMesh m;
  l->populateMesh(m, {&render->texts(), 1, canvas});
  ASSERT_EQ(m.draws().size(), 3u);
  EXPECT_TRUE(m.draws()[0].tinted);
  EXPECT_FALSE(m.draws()[1].tinted);
  EXPECT_EQ(m.draws()[1].vertices[0].color, Color::rgba8(255, 255, 0));
}

TEST_F(LabelTest, RichTextLinesAndWrappingAcrossRuns) {
  Label* l = label("SCORE\n<color=#FFFF00>1234567 890</color>", {220, 400}, 40);
  const auto& p = laidOut(*l);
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
  frame();
  Vec2 pref = l->preferredSize();
  EXPECT_GT(pref.x, 50);
  EXPECT_EQ(l->rectTransform().size(), pref);
}

}  // namespace
}  // namespace eng::ui::test
