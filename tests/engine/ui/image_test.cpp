/*
 * Checks the geometry that images produce for each way of showing a sprite: simple, sliced and
 * filled. Each test sets up an image, asks it for its mesh directly and examines the positions and
 * texture coordinates, so nothing has to be drawn. Two helpers measure the triangles' total area
 * and test whether a point is covered, which lets the fill tests judge the shape without knowing
 * how it is cut into triangles. The expected numbers rest on the fixture's sprite and on a pivot
 * at the lower-left corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/ui/ui_art.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class ImageTest : public UiFixture {
 protected:
  // A 100 x 50 sprite on a 200 x 100 texture (its left half, top), for texture coordinates.
  SpritePtr halfSprite() {
    // The sprite's texture coordinates run from 0 to 0.5 both ways: 100 of 200 pixels across and
    // 50 of 100 down. ::eng::Image is the pixel data here, while plain Image is the UI component.
    SpriteDef def;
    def.texture = Texture::create(::eng::Image(200, 100, {255, 255, 255, 255}), "sheet");
    def.rect = {0, 0, 100, 50};
    return Sprite::create(def);
  }
  Image* imageOfSize(Vec2 size) {
    // With the pivot at (0, 0) mesh positions run from (0, 0) at the lower left to the size at the
    // upper right. The corners and points in the tests count on this.
    Image* img = image("img", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, size});
    return img;
  }
  UiMesh meshOf(Image& img) {
    UiMesh m;
    img.populateMesh(m, {});
    return m;
  }
};

float polygonArea(const UiMesh& m) {
  float area = 0;
  for (auto& d : m.draws())
    for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
      Vec2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
           c = d.vertices[d.indices[i + 2]].position;
      // Half the cross product of two edges, made positive so that the winding does not matter.
      // Overlapping triangles are counted twice, so a total equal to the rectangle's area also
      // speaks against overlap.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  return area;
}

// Whether a point is inside one of the mesh's triangles.
bool covers(const UiMesh& m, Vec2 p) {
  auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  for (auto& d : m.draws())
    for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
      Vec2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
           c = d.vertices[d.indices[i + 2]].position;
      // The point is inside when it lies on the same side of all three edges. Either sign is
      // accepted, for either winding, and zero counts too, so points on an edge are covered.
      float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
      if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
  return false;
}

TEST_F(ImageTest, ASimpleImageIsOneQuadOverItsRectangleWithItsSpritesArea) {
  Image* img = imageOfSize({300, 120});
  img->setSprite(halfSprite());
  UiMesh m = meshOf(*img);
  ASSERT_EQ(m.draws().size(), 1u);
  const auto& v = m.draws()[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Vertex 0 is the upper-left corner and vertex 2 the lower-right. Positions grow upwards but
  // texture rows count from the top, so the highest y goes with texture coordinate 0.
  EXPECT_EQ(v[0].position, (Vec2{0, 120}));
  EXPECT_EQ(v[2].position, (Vec2{300, 0}));
  EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(v[2].uv, (Vec2{0.5f, 0.5f}));
  img->setNativeSize();
  EXPECT_EQ(img->rectTransform().size(), (Vec2{100, 50}));
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  Image* img = imageOfSize({400, 200});
  img->setSprite(halfSprite());
  img->setType(Image::Type::Sliced);
  img->setBorder({10, 5, 20, 15});  // left, bottom, right, top in sprite pixels
  UiMesh m = meshOf(*img);
  ASSERT_EQ(m.draws().size(), 1u);
  // Nine quads with four vertices each: neighbouring quads do not share vertices.
  EXPECT_EQ(m.draws()[0].vertices.size(), 9u * 4);
  std::vector<float> xs, ys, us, vs;
  for (auto& v : m.draws()[0].vertices) {
    xs.push_back(v.position.x);
    ys.push_back(v.position.y);
    us.push_back(v.uv.x);
    vs.push_back(v.uv.y);
  }
  auto has = [](const std::vector<float>& a, float want) {
    for (float x : a)
      if (std::fabs(x - want) < 1e-4f) return true;
    return false;
  };
  // The borders keep their pixel size: the right one starts at 400 - 20 = 380 and the top one at
  // 200 - 15 = 185. In the texture they end at 10 / 200 = 0.05 and start at 80 / 200 = 0.4 across,
  // 15 / 100 = 0.15 and 45 / 100 = 0.45 down.
  for (float x : {0.0f, 10.0f, 380.0f, 400.0f}) EXPECT_TRUE(has(xs, x)) << x;
  for (float y : {0.0f, 5.0f, 185.0f, 200.0f}) EXPECT_TRUE(has(ys, y)) << y;
  // Texture: 200 x 100, sprite in the upper-left 100 x 50.
  for (float u : {0.0f, 0.05f, 0.4f, 0.5f}) EXPECT_TRUE(has(us, u)) << u;
  for (float v : {0.0f, 0.15f, 0.45f, 0.5f}) EXPECT_TRUE(has(vs, v)) << v;
  EXPECT_NEAR(polygonArea(m), 400 * 200, 1e-2f);

  // Smaller than its borders: they shrink in proportion and nothing overlaps.
  img->rectTransform().setSize({15, 10});
  m = meshOf(*img);
  xs.clear();
  for (auto& v : m.draws()[0].vertices) xs.push_back(v.position.x);
  EXPECT_TRUE(has(xs, 5.0f)) << "10 of 30 border pixels in 15";
  EXPECT_NEAR(polygonArea(m), 15 * 10, 1e-3f);
}

TEST_F(ImageTest, ARoundedPanelSlicesAtItsCorners) {
  SlicedSprite panel = roundedPanel({.radius = 24, .fill = Color::white(), .borderWidth = 3});
  ASSERT_TRUE(panel.sprite);
  EXPECT_GE(panel.border.left, 24);
  // The middle between the two borders is four pixels wide; it is the part that stretches, so the
  // rounded corners must lie wholly within the borders.
  EXPECT_EQ(panel.sprite->rect().w, 2 * panel.border.left + 4);
  const auto& px = panel.sprite->texture()->image();
  EXPECT_EQ(px.at(0, 0).a, 0) << "the corner is cut";
  EXPECT_EQ(px.at(px.width() / 2, px.height() / 2), (Rgba8{255, 255, 255, 255}));
  Image* img = imageOfSize({500, 90});
  // Taking a sprite together with its borders switches the image to Sliced without a call to
  // setType.
  img->setSprite(panel);
  EXPECT_EQ(img->type(), Image::Type::Sliced);
}

struct FillCase {
  Image::FillMethod method;
  // As the cases show, 0 and 1 are left and right for horizontal fills, bottom and top for
  // vertical ones. Radial fills start at the bottom, right, top or left for 0 to 3.
  int origin;
  bool clockwise;
  float amount;          // multiples of an eighth for radial fills: their area is then that share
  Vec2 inside, outside;  // points of a 200 x 100 rectangle from its lower-left corner
  friend void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "method " << static_cast<int>(c.method) << " origin " << c.origin << " cw " << c.clockwise << " amount "
        << c.amount;
  }
};

class Fill : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, TheFillCoversItsShareOfTheRectangleFromItsOrigin) {
  const FillCase& c = GetParam();
  Image* img = imageOfSize({200, 100});
  img->setSprite(halfSprite());
  img->setType(Image::Type::Filled);
  img->setFillMethod(c.method);
  img->setFillOrigin(c.origin);
  img->setFillClockwise(c.clockwise);
  img->setFillAmount(c.amount);
  UiMesh m = meshOf(*img);
  EXPECT_NEAR(polygonArea(m), 200 * 100 * c.amount, 0.5f);
  // An empty fill has no inside point, so that case carries a filler that is not checked.
  if (c.amount > 0) {
    EXPECT_TRUE(covers(m, c.inside));
  }
  EXPECT_FALSE(covers(m, c.outside));
  for (auto& d : m.draws())
    for (auto& v : d.vertices) {
      // A fill cuts the sprite and does not squeeze it: filled to 0.3 from the left, the edge at x
      // = 60 has texture coordinate 0.15, not 0.5.
      EXPECT_NEAR(v.uv.x, v.position.x / 200 * 0.5f, 1e-5f) << "texture follows the covered part";
      EXPECT_NEAR(v.uv.y, 0.5f - v.position.y / 100 * 0.5f, 1e-5f);
    }
}

using M = Image::FillMethod;
// Points sit close on both sides of the edge: 0.3 of 200 is 60, so 50 is in and 70 is out. An
// eighth from the left middle to a corner is a triangle of 100 * 50 / 2 = 2500, just an eighth of
// 20000.
INSTANTIATE_TEST_SUITE_P(Cases, Fill,
                         ::testing::Values(FillCase{M::Horizontal, 0, true, 0.3f, {50, 50}, {70, 50}},
                                           FillCase{M::Horizontal, 1, true, 0.3f, {150, 50}, {130, 50}},
                                           FillCase{M::Vertical, 0, true, 0.25f, {100, 20}, {100, 30}},
                                           FillCase{M::Vertical, 1, true, 0.25f, {100, 80}, {100, 70}},
                                           // Radial from the bottom, clockwise: the lower-left quarter goes first.
                                           FillCase{M::Radial360, 0, true, 0.25f, {40, 20}, {160, 20}},
                                           FillCase{M::Radial360, 0, false, 0.25f, {160, 20}, {40, 20}},
                                           FillCase{M::Radial360, 2, true, 0.5f, {160, 60}, {40, 60}},
                                           FillCase{M::Radial360, 1, true, 0.75f, {40, 80}, {190, 90}},
                                           // An eighth of a turn ends at a corner, whatever the rectangle's shape.
                                           FillCase{M::Radial360, 3, false, 0.125f, {5, 45}, {5, 60}},
                                           FillCase{M::Radial360, 2, true, 0.375f, {190, 30}, {100, 5}},
                                           FillCase{M::Radial360, 0, true, 1.0f, {199, 99}, {201, 50}},
                                           FillCase{M::Horizontal, 0, true, 0.0f, {300, 300}, {1, 1}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace eng::ui::test
