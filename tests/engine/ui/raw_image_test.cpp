/*
 * Checks the mesh a raw image builds and the size it takes from its texture. Meshes are requested
 * directly from the component, so no frame has to run first. One test shows part of a texture, the
 * other has no texture at all.
 */
#include <gtest/gtest.h>

#include "engine/ui/raw_image.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class RawImageTest : public UiFixture {
 protected:
  RawImage* rawOfSize(Vec2 size) {
    return make("raw", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, size})->addComponent<RawImage>();
  }
  static UiMesh meshOf(RawImage& raw) {
    UiMesh m;
    raw.populateMesh(m, {});
    return m;
  }
};

TEST_F(RawImageTest, DrawsItsTexturePartOverItsRectangle) {
  RawImage* raw = rawOfSize({300, 120});
  auto tex = Texture::create(::eng::Image(200, 100, {255, 255, 255, 255}), "photo");
  raw->setTexture(tex);
  // The four numbers are the left, bottom, right and top edges, not a corner with a size: the
  // largest u expected below is 0.75, not 1.
  raw->setUvRect({0.25f, 0, 0.75f, 0.5f});
  UiMesh m = meshOf(*raw);
  ASSERT_EQ(m.draws().size(), 1u);
  const auto& d = m.draws()[0];
  EXPECT_EQ(d.texture, tex);
  ASSERT_EQ(d.vertices.size(), 4u);
  // The ranges start inverted so that the first vertex replaces both ends.
  float minU = 1, maxU = 0, minX = 1e9f, maxX = -1e9f;
  for (const auto& v : d.vertices) {
    minU = std::min(minU, v.uv.x);
    maxU = std::max(maxU, v.uv.x);
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_FLOAT_EQ(minU, 0.25f);
  EXPECT_FLOAT_EQ(maxU, 0.75f);
  EXPECT_FLOAT_EQ(maxX - minX, 300);

  raw->setNativeSize();
  // Half of 200 by half of 100 gives 100 x 50.
  EXPECT_EQ(raw->rectTransform().size(), (Vec2{100, 50})) << "the shown part of the texture, a pixel per unit";
}

TEST_F(RawImageTest, WithoutATextureItIsAPlainQuadAndKeepsItsSize) {
  RawImage* raw = rawOfSize({40, 30});
  UiMesh m = meshOf(*raw);
  ASSERT_EQ(m.draws().size(), 1u);
  EXPECT_EQ(m.draws()[0].texture, nullptr);
  // With no texture there is no native size to take, so the call must leave 40 x 30 alone.
  raw->setNativeSize();
  EXPECT_EQ(raw->rectTransform().size(), (Vec2{40, 30}));
}

}  // namespace
}  // namespace eng::ui::test
