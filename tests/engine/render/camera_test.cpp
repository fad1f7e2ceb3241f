/*
 * Checks how a camera converts between window pixels, the 9:16 canvas and world units, and how
 * cameras are chosen and filtered by layer. The parameterised tests repeat the conversions for
 * several window shapes, setting the null device's window size before the camera is asked for
 * anything. The numbers rest on a 1080 x 1920 canvas at 100 pixels per unit, so an orthographic
 * size of 9.6 shows 10.8 x 19.2 units. The last test needs no fixture, since it covers an engine
 * that has no render system.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render_fixture.hpp"

namespace eng::test {
namespace {

class CameraTest : public RenderFixture {};

struct WindowCase {
  PixelSize window;
  // GoogleTest finds this overload by argument lookup and prints a failing case as "800x600"
  // instead of raw bytes.
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.window.width << "x" << c.window.height; }
};

// RenderFixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class CameraRoundTrip : public RenderFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldAndBackIsTheIdentity) {
  nullDevice->setWindowSize(GetParam().window);
  Camera* cam = addCamera("Main Camera", 9.6f, {1.5f, -2.0f, -10});
  // With the camera at (1.5, -2) the view spans x -3.9 to 6.9 and y -11.6 to 7.6, so (20, 40) lies
  // well outside: the conversion must not clamp to the view.
  for (Vec2 world : {Vec2{0, 0}, Vec2{1.5f, -2}, Vec2{-5.4f, 9.6f}, Vec2{3.3f, -7.1f}, Vec2{20, 40}}) {
    Vec2 screen = cam->worldToScreen(world);
    Vec2 back = cam->screenToWorld(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
  }
  const PixelSize w = GetParam().window;
  // In the 800 x 600 window the corner (0, 0) falls in the left bar, so the mapping has to
  // continue beyond the canvas as well.
  for (Vec2 screen : {Vec2{0, 0}, Vec2{w.width / 2.0f, w.height / 2.0f}, Vec2{17, 33},
                      Vec2{static_cast<float>(w.width), static_cast<float>(w.height)}}) {
    Vec2 back = cam->worldToScreen(cam->screenToWorld(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
}

TEST_P(CameraRoundTrip, TheWindowCentreShowsTheCameraPositionAndTheCanvasEdgesTheViewEdges) {
  const PixelSize w = GetParam().window;
  nullDevice->setWindowSize(w);
  Camera* cam = addCamera("Main Camera", 9.6f, {1.5f, -2.0f, -10});
  Vec2 centre = cam->screenToWorld({w.width / 2.0f, w.height / 2.0f});
  EXPECT_NEAR(centre.x, 1.5f, 1e-4f);
  EXPECT_NEAR(centre.y, -2.0f, 1e-4f);

  // The canvas keeps 9:16 inside the window: its corners are the camera's view corners.
  Rect v = cam->screen().viewport();
  EXPECT_NEAR(v.w / v.h, 1080.0f / 1920.0f, 1e-4f);
  // The viewport's smaller y must give the lower world edge: screen y grows upwards, as world y
  // does.
  Vec2 bottomLeft = cam->screenToWorld({v.x, v.y});
  Vec2 topRight = cam->screenToWorld({v.x + v.w, v.y + v.h});
  EXPECT_NEAR(bottomLeft.x, 1.5f - 5.4f, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, -2.0f - 9.6f, 1e-3f);
  EXPECT_NEAR(topRight.x, 1.5f + 5.4f, 1e-3f);
  EXPECT_NEAR(topRight.y, -2.0f + 9.6f, 1e-3f);
}

// Two windows match 9:16 exactly, 800x600 is wider, and 1000x3000 and 333x777 are narrower, so
// bars on either pair of sides are covered.
INSTANTIATE_TEST_SUITE_P(WindowSizes, CameraRoundTrip,
                         ::testing::Values(WindowCase{{1080, 1920}}, WindowCase{{540, 960}}, WindowCase{{800, 600}},
                                           WindowCase{{1000, 3000}}, WindowCase{{333, 777}}),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, hence
                           // "window800x600" with no punctuation.
                           return "window" + std::to_string(info.param.window.width) + "x" +
                                  std::to_string(info.param.window.height);
                         });

TEST_F(CameraTest, LetterboxBarsSitOnTheLongSideOfTheWindow) {
  nullDevice->setWindowSize({800, 600});  // wider than 9:16: bars left and right
  Rect v = render->screen().viewport();
  EXPECT_NEAR(v.h, 600, 1e-4f);
  // The height limits the canvas: 600 x 9 / 16 = 337.5 wide, and the remaining 462.5 is split into
  // two bars of 231.25.
  EXPECT_NEAR(v.w, 337.5f, 1e-4f);
  EXPECT_NEAR(v.x, 231.25f, 1e-4f);
  EXPECT_NEAR(v.y, 0, 1e-4f);

  nullDevice->setWindowSize({1000, 3000});  // taller: bars above and below
  // v is a copy made for the old window, so it has to be read again after the resize.
  v = render->screen().viewport();
  EXPECT_NEAR(v.w, 1000, 1e-4f);
  EXPECT_NEAR(v.h, 1777.7778f, 1e-2f);
  EXPECT_NEAR(v.y, (3000 - 1777.7778f) / 2, 1e-2f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  Camera* cam = addCamera("Main Camera", 9.6f, {0, 0, -10});
  Rect r = cam->worldRect();
  EXPECT_FLOAT_EQ(r.h, 19.2f);
  EXPECT_FLOAT_EQ(r.w, 10.8f);  // 1080 pixels at 100 pixels per unit
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  // The upper right corner of the view maps to (1080, 1920), so these canvas coordinates start at
  // the lower left.
  Vec2 c = cam->worldToCanvas({5.4f, 9.6f});
  EXPECT_NEAR(c.x, 1080, 1e-3f);
  EXPECT_NEAR(c.y, 1920, 1e-3f);
  Vec2 v = cam->worldToViewport({-5.4f, 0});
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(engine), nullptr);
  GameObject* ui = engine.createObject("UI Camera");
  // Created first but given no tag, so main() must pass over it although it is active.
  ui->addComponent<Camera>();
  Camera* first = addCamera("Main Camera");
  Camera* second = addCamera("Other Main");
  EXPECT_EQ(Camera::main(engine), first);
  first->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(engine), second);
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
  // The inactive and the disabled camera both drop out of the list, which leaves the untagged one.
  EXPECT_EQ(Camera::all(engine).size(), 1u);
}

TEST_F(CameraTest, CullingMaskSelectsObjectLayers) {
  Camera* cam = addCamera();
  GameObject* g = engine.createObject("thing");
  g->setLayer(5);
  EXPECT_TRUE(cam->sees(*g));
  // The mask has one bit per layer: 1u << 3 keeps layer 3 and hides layer 5.
  cam->setCullingMask(1u << 3);
  EXPECT_FALSE(cam->sees(*g));
  g->setLayer(3);
  EXPECT_TRUE(cam->sees(*g));
}

TEST(CameraWithoutRenderSystem, TheReferenceCanvasIsTheScreen) {
  Engine bare{EngineConfig{std::make_shared<VirtualClock>()}};
  GameObject* g = bare.createObject("cam");
  Camera* cam = g->addComponent<Camera>();
  cam->setOrthographicSize(9.6f);
  EXPECT_EQ(cam->screen().canvas, (PixelSize{1080, 1920}));
  Vec2 w = cam->screenToWorld({1080, 1920});
  EXPECT_NEAR(w.x, 5.4f, 1e-4f);
  EXPECT_NEAR(w.y, 9.6f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
