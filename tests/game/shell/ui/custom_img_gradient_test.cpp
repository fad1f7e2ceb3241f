/*
 * Builds the mesh of a gradient image directly, without waiting for a frame to draw it, and checks
 * corners, colours and texture coordinates. Neighbouring colours span one band each, so n colours
 * give n - 1 bands, stacked downwards for direction 0 and rightwards for direction 1. The expected
 * numbers all follow from the fixture's size and pivot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/ui/custom_img_gradient.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using game::CustomImgGradient;

const eng::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A 100 x 200 gradient whose pivot is a quarter from its left and bottom edges.
struct Gradient : eng::ui::test::UiFixture {
  // Hides the fixture's own make, hence the qualified call inside. With the pivot at a quarter, x
  // runs from -0.25 * 100 = -25 to 75 and y from -0.25 * 200 = -50 to 150.
  CustomImgGradient* make(std::vector<eng::Color> colors, int direction) {
    eng::ui::RectDef def;
    def.size = {100, 200};
    def.pivot = {0.25f, 0.25f};
    auto* g = UiFixture::make("Gradient", nullptr, def)->addComponent<CustomImgGradient>();
    g->m_Colors = std::move(colors);
    g->TapeDirection = direction;
    return g;
  }
  static eng::ui::UiMesh meshOf(CustomImgGradient& g) {
    eng::ui::UiMesh m;
    g.populateMesh(m, {});
    return m;
  }
};

TEST_F(Gradient, VerticalBandsRunFromTopToBottomThroughEveryColour) {
  auto* g = make({kRed, kGreen, kBlue}, 0);
  auto m = meshOf(*g);
  ASSERT_EQ(m.draws().size(), 1u);
  const auto& d = m.draws()[0];
  ASSERT_EQ(d.vertices.size(), 8u) << "two bands of four corners";
  // Two triangles of three indices for each of the two bands.
  ASSERT_EQ(d.indices.size(), 12u);
  // Band 1 spans y 150..50 (top 200 * 0.75), band 2 50..-50; x from -25 to 75.
  struct Corner {
    eng::Vec2 at;
    eng::Color color;
  };
  // Corners go top left, top right, bottom right, bottom left. The bands share no vertices, so the
  // green edge at y 50 appears twice, as corners 2 and 3 and again as 4 and 5.
  const Corner expected[] = {{{-25, 150}, kRed},  {{75, 150}, kRed},  {{75, 50}, kGreen},  {{-25, 50}, kGreen},
                             {{-25, 50}, kGreen}, {{75, 50}, kGreen}, {{75, -50}, kBlue}, {{-25, -50}, kBlue}};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(d.vertices[i].position, expected[i].at) << i;
    EXPECT_EQ(d.vertices[i].color, expected[i].color) << i;
  }
  EXPECT_EQ(g->LB(), (eng::Vec2{-25, 50}));
  EXPECT_EQ(g->RT(), (eng::Vec2{75, 150}));
  EXPECT_EQ(g->GetUV({75, 150}), (eng::Vec2{1, 1}));
  // LB and RT frame the first band only, and GetUV measures against that frame without clamping:
  // (-50 - 50) / 100 = -1.
  EXPECT_EQ(g->GetUV({-25, -50}), (eng::Vec2{0, -1})) << "beyond the first band";
}

TEST_F(Gradient, HorizontalBandsRunFromLeftToRight) {
  auto* g = make({kRed, kGreen, kBlue}, 1);
  auto m = meshOf(*g);
  const auto& d = m.draws()[0];
  ASSERT_EQ(d.vertices.size(), 8u);
  // Band width 50: band 1 x -25..25, band 2 25..75; full height -50..150.
  EXPECT_EQ(d.vertices[0].position, (eng::Vec2{-25, 150}));
  EXPECT_EQ(d.vertices[0].color, kRed);
  // Corner 2 is the bottom right of the first band and corner 6 that of the second, so each shows
  // the colour its band ends in.
  EXPECT_EQ(d.vertices[2].position, (eng::Vec2{25, -50}));
  EXPECT_EQ(d.vertices[2].color, kGreen);
  EXPECT_EQ(d.vertices[6].position, (eng::Vec2{75, -50}));
  EXPECT_EQ(d.vertices[6].color, kBlue);
  EXPECT_EQ(g->RT(), (eng::Vec2{25, 150}));
}

TEST_F(Gradient, TheSpritesTextureCoversTheFirstBandAndHoldsItsEdgeBeyond) {
  eng::SpriteDef def;
  def.texture = eng::Texture::create(eng::Image(200, 100, {255, 255, 255, 255}), "shape");
  def.rect = {0, 0, 100, 50};  // the left half of the top of the sheet
  auto* g = make({kRed, kGreen, kBlue}, 0);
  g->Sprite = eng::Sprite::create(def);
  auto m = meshOf(*g);
  const auto& d = m.draws()[0];
  EXPECT_EQ(d.texture, def.texture);
  const auto area = g->Sprite->uv();
  EXPECT_FLOAT_EQ(d.vertices[1].uv.x, area.right);
  EXPECT_FLOAT_EQ(d.vertices[1].uv.y, area.top) << "the top of the first band is the sprite's top";
  EXPECT_FLOAT_EQ(d.vertices[3].uv.y, area.bottom);
  // GetUV alone would go below 0 here and reach into the part of the sheet under the sprite, so
  // the mesh has to hold the coordinate at the edge.
  EXPECT_FLOAT_EQ(d.vertices[7].uv.y, area.bottom) << "the second band stays on the sprite's edge";

  ASSERT_TRUE(g->material());
  EXPECT_EQ(g->material()->name, "CustomGradientImage");
  EXPECT_EQ(g->material()->shader, "Custom/CustomGradientImage");
  EXPECT_EQ(g->material()->ShapTex, def.texture);

  // The native size is that of the sprite's 100 x 50 cut, not of the 200 x 100 texture.
  g->SetNativeSize();
  EXPECT_EQ(g->rectTransform().size(), (eng::Vec2{100, 50}));
}

TEST_F(Gradient, FewerThanTwoColoursDrawNothing) {
  for (auto colors : {std::vector<eng::Color>{}, std::vector<eng::Color>{kRed}}) {
    auto* g = make(colors, 0);
    EXPECT_TRUE(meshOf(*g).empty()) << colors.size();
  }
  // Created without the helper, which would overwrite the colours a new component starts with.
  auto* fresh = UiFixture::make("Fresh", nullptr, {})->addComponent<CustomImgGradient>();
  EXPECT_EQ(fresh->m_Colors, (std::vector<eng::Color>{kRed, {1, 0, 1, 1}})) << "red to magenta when new";
}

}  // namespace
