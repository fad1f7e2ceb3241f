/*
 * Checks what the render system sends to a device, using a null device that records clears, draw
 * calls, vertices and running totals instead of drawing. Each test builds a small scene, calls
 * frame() and reads the record; the per-frame lists are renewed by the next frame, while totals
 * such as frames and drawCalls add up. Covered are batching by texture, passes per camera, the
 * geometry of sprites and lines, and the text cache.
 */
#include <gtest/gtest.h>

#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_fixture.hpp"

namespace eng::test {
namespace {

class NullDeviceTest : public RenderFixture {};

TEST_F(NullDeviceTest, AFrameWithoutCamerasClearsToBlackAndDrawsNothing) {
  addSprite("lonely", solidSprite({255, 0, 0, 255}));
  frame();
  EXPECT_EQ(nullDevice->stats().frames, 1);
  EXPECT_EQ(nullDevice->stats().lastFrameDrawCalls, 0);
  // The frame is still cleared once, even though no camera asks for it.
  ASSERT_EQ(nullDevice->frameClears().size(), 1u);
  EXPECT_EQ(nullDevice->frameClears()[0], Color::black());
}

TEST_F(NullDeviceTest, SpritesOfOneTextureShareADrawCall) {
  addCamera();
  SpriteAtlasPtr atlas =
      SpriteAtlasBuilder("balls").add("2", Image(10, 10, {255, 0, 0, 255})).add("4", Image(10, 10, {0, 255, 0, 255})).build();
  // Neighbouring sprites show different images, but both images live in the one atlas texture. The
  // batch therefore holds, and 30 quads of two triangles make 60.
  for (int i = 0; i < 30; ++i) addSprite("ball", atlas->getSprite(i % 2 ? "2" : "4"), {i * 0.1f, 0});
  frame();
  EXPECT_EQ(render->lastFrame().renderers, 30);
  EXPECT_EQ(nullDevice->stats().lastFrameDrawCalls, 1);
  EXPECT_EQ(nullDevice->stats().lastFrameTriangles, 60);
  ASSERT_EQ(nullDevice->frameDrawCalls().size(), 1u);
  EXPECT_EQ(nullDevice->frameDrawCalls()[0].textureName, "balls");
}

TEST_F(NullDeviceTest, AlternatingTexturesBreakTheBatches) {
  addCamera();
  SpritePtr a = solidSprite({255, 0, 0, 255}, 4, 4, "a"), b = solidSprite({0, 0, 255, 255}, 4, 4, "b");
  // Rising sorting orders force the textures to alternate b, a, b, a, so no two neighbours can
  // share a call.
  for (int i = 0; i < 6; ++i) addSprite("s", i % 2 ? a : b)->setSortingOrder(i);
  frame();
  EXPECT_EQ(nullDevice->stats().lastFrameDrawCalls, 6);
  // Sorted so that each texture's sprites are neighbours: two calls.
  int i = 0;
  // The last draw order alternates b and a, so i++ % 2 gives each b order 0 and each a order 1.
  // The cast is valid because this scene holds sprite renderers and no other kind.
  for (auto& d : render->lastDrawOrder()) static_cast<SpriteRenderer*>(d.renderer.get())->setSortingOrder(i++ % 2);
  frame();
  EXPECT_EQ(nullDevice->stats().lastFrameDrawCalls, 2);
  EXPECT_EQ(nullDevice->stats().frames, 2);
  // The total runs over both frames: 6 + 2.
  EXPECT_EQ(nullDevice->stats().drawCalls, 8);
}

TEST_F(NullDeviceTest, EachCameraDrawsWhatItSees) {
  addCamera("Main Camera");
  Camera* second = addCamera("Second");
  second->setDepth(1);
  second->setClearFlags(CameraClear::Nothing);
  addSprite("s", solidSprite({255, 255, 255, 255}));
  frame();
  EXPECT_EQ(render->lastFrame().cameras, 2);
  // Renderers are counted once per camera that draws them, so one sprite seen twice gives 2, and
  // its calls are not merged across cameras.
  EXPECT_EQ(render->lastFrame().renderers, 2);
  EXPECT_EQ(nullDevice->stats().lastFrameDrawCalls, 2);
  // The second camera clears nothing; otherwise it would wipe out the first camera's picture.
  EXPECT_EQ(nullDevice->stats().frameClears, 1);
}

TEST_F(NullDeviceTest, SpriteQuadLandsWhereTheCameraPutsIt) {
  addCamera("Main Camera", 9.6f, {0, 0, -10});
  // 100 x 100 pixels at 100 per unit: one unit square, centred on (1, 2).
  SpriteRenderer* r = addSprite("s", solidSprite({255, 255, 255, 255}), {1, 2});
  r->setColor({1, 0, 0, 1});
  frame();
  ASSERT_EQ(nullDevice->frameDrawCalls().size(), 1u);
  const auto& v = nullDevice->frameDrawCalls()[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Canvas pixels from the top-left: x = 540 + 100 * (1 -+ 0.5), y = 960 - 100 * (2 +- 0.5).
  EXPECT_NEAR(v[0].position.x, 590, 1e-3f);
  EXPECT_NEAR(v[0].position.y, 710, 1e-3f);
  EXPECT_NEAR(v[2].position.x, 690, 1e-3f);
  EXPECT_NEAR(v[2].position.y, 810, 1e-3f);
  EXPECT_EQ(v[0].color, (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(v[2].uv, (Vec2{1, 1}));

  // Flipping swaps the texture coordinates and leaves the corners in place: vertex 0 stays on the
  // left but now reads u = 1. The doubled scale widens the quad to 640 -+ 100.
  r->setFlipX(true);
  r->transform().setLocalScale({2, 2, 1});
  frame();
  // Fetched anew because v refers to the record of the previous frame.
  const auto& w = nullDevice->frameDrawCalls()[0].vertices;
  EXPECT_NEAR(w[0].position.x, 540, 1e-3f);
  EXPECT_NEAR(w[2].position.x, 740, 1e-3f);
  EXPECT_EQ(w[0].uv, (Vec2{1, 0}));
}

TEST_F(NullDeviceTest, LineIsOneUntexturedStripOfItsWidth) {
  addCamera("Main Camera", 9.6f, {0, 0, -10});
  GameObject* g = engine.createObject("line");
  auto* line = g->addComponent<LineRenderer>();
  line->setPositions({{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}});
  line->setWidth(0.2f);
  line->setColor(Color{0, 1, 0, 1});
  frame();
  ASSERT_EQ(nullDevice->frameDrawCalls().size(), 1u);
  const auto& call = nullDevice->frameDrawCalls()[0];
  // The call holds its texture weakly, and an expired pointer here means that the line has none.
  EXPECT_TRUE(call.texture.expired());
  // Three points with two vertices each make 6; two segments of two triangles each need 12
  // indices.
  EXPECT_EQ(call.vertices.size(), 6u);
  EXPECT_EQ(call.indices.size(), 12u);
  // The first end: 0.2 units = 20 pixels across, perpendicular to the first segment.
  EXPECT_NEAR(std::abs(call.vertices[0].position.y - call.vertices[1].position.y), 20, 1e-3f);
  EXPECT_NEAR(call.vertices[0].position.x, call.vertices[1].position.x, 1e-3f);
  EXPECT_EQ(call.vertices[3].color, (Rgba8{0, 255, 0, 255}));

  // A single point has no segment, so there is nothing to draw and no call is made.
  line->setPositionCount(1);
  frame();
  EXPECT_TRUE(nullDevice->frameDrawCalls().empty());
}

TEST_F(NullDeviceTest, TextRendererDrawsACachedTexture) {
  addCamera();
  GameObject* g = engine.createObject("label");
  auto* text = g->addComponent<TextRenderer>();
  text->setText("+5");
  text->setStyle(TextStyle{.weight = FontWeight::Bold, .size = 40});
  frame();
  // The first frame has to render the text, which is the one miss; the second finds it in the
  // cache.
  frame();
  // Stops here with the folder's name, so that missing fonts are not mistaken for a fault in the
  // cache.
  ASSERT_TRUE(render->fonts().available(text->style())) << "the fonts are missing from " << render->fonts().folder();
  EXPECT_EQ(nullDevice->stats().lastFrameDrawCalls, 1);
  EXPECT_EQ(render->texts().misses(), 1);
  EXPECT_GE(render->texts().hits(), 1);
}

TEST_F(NullDeviceTest, TheNullDeviceKeepsNoPixels) {
  frame();
  // With no pixels to give, reading returns an empty image and saving reports failure.
  EXPECT_TRUE(nullDevice->readPixels().empty());
  EXPECT_FALSE(nullDevice->saveScreenshot(::testing::TempDir() + "/null.png"));
}

}  // namespace
}  // namespace eng::test
