/*
 * Checks where anchored rectangles land: on several screen shapes, when a parent is resized, when
 * tweens move them, when they change parent, and on a canvas shown by a camera. Expected
 * rectangles are worked out by hand from anchors, pivots and offsets, then compared through
 * expectRect(). Some checks follow a change directly, with no frame between, because the
 * rectangles must be right at once.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/tween/transform_tweens.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// Compares in canvas pixels, with want given as lower-left corner and size. Just the lower-left
// and upper-right corners are read, so it suits rectangles that are not rotated.
void expectRect(const RectTransform& r, const Canvas& c, Rect want, float tol = 0.02f) {
  Vec2 corners[4];
  r.worldCorners(corners);
  Vec2 lo = c.worldToCanvasPoint(corners[0]), hi = c.worldToCanvasPoint(corners[2]);
  EXPECT_NEAR(lo.x, want.x, tol);
  EXPECT_NEAR(lo.y, want.y, tol);
  EXPECT_NEAR(hi.x, want.x + want.w, tol);
  EXPECT_NEAR(hi.y, want.y + want.h, tol);
}

// Turns UI units into canvas pixels; position and size both take the factor.
Rect scaled(Rect r, float s) { return {r.x * s, r.y * s, r.w * s, r.h * s}; }

// The canvas is 1080 units wide in each case, so the scale is canvas width / 1080 and the height
// in units follows: 720 x 1280 gives 2/3 and still 1920 units. The window's size and shape must
// not alter the layout.
struct ScreenCase {
  PixelSize canvas;
  PixelSize window;
  float scale;  // canvas pixels per UI unit (the canvas matches widths)
  Vec2 uiSize;  // the screen in UI units
  friend void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << "canvas " << c.canvas.width << "x" << c.canvas.height << " in window " << c.window.width << "x"
        << c.window.height;
  }
};

class RectLayoutOnScreens : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectLayoutOnScreens, AnchorsPlaceRectanglesAndTapsAtTheirScreenPointsReachThem) {
  const ScreenCase sc = GetParam();
  // The window goes first here while the struct lists the canvas first. Both have the same type,
  // so a swap would compile.
  setScreen(sc.window, sc.canvas);
  const float W = sc.uiSize.x, H = sc.uiSize.y;
  int clicks[3] = {};
  RectDef corner;  // upper-right, 20 in and 30 down
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  corner.position = {-20, -30};
  corner.size = {200, 100};
  RectDef strip;  // across the bottom, 50 from each side, 40 up
  strip.anchorMin = {0, 0};
  strip.anchorMax = {1, 0};
  strip.pivot = {0.5f, 0};
  strip.position = {0, 40};
  // The anchors span the full width, so the width here is a difference from that span: W - 100, or
  // 980 on a 1080 wide screen.
  strip.size = {-100, 120};
  // Its anchors and pivot keep their defaults, the centre, so its left edge is W / 2 + 10 - 150.
  RectDef middle;  // centred, moved right and down
  middle.position = {10, -20};
  middle.size = {300, 200};
  Button* b[3] = {button("corner", nullptr, corner, &clicks[0]), button("strip", nullptr, strip, &clicks[1]),
                  button("middle", nullptr, middle, &clicks[2])};
  frame();

  EXPECT_NEAR(canvas->scaleFactor(), sc.scale, 1e-4f);
  EXPECT_NEAR(canvas->size().x, W, 0.01f);
  EXPECT_NEAR(canvas->size().y, H, 0.01f);
  // On a 1080 x 1920 canvas the corner button gets {860, 1790, 200, 100}.
  const Rect want[3] = {scaled({W - 220, H - 130, 200, 100}, sc.scale), scaled({50, 40, W - 100, 120}, sc.scale),
                        scaled({W / 2 - 140, H / 2 - 120, 300, 200}, sc.scale)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(b[i]->gameObject().name());
    expectRect(rectOf(b[i]->gameObject()), *canvas, want[i]);
    // Taps the middle of the expected rectangle, in canvas pixels. The counts below are exactly
    // one, so no tap may reach a second button or be counted twice.
    tap({want[i].x + want[i].w / 2, want[i].y + want[i].h / 2});
  }
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[2], 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutOnScreens,
                         ::testing::Values(ScreenCase{{1080, 1920}, {1080, 1920}, 1, {1080, 1920}},
                                           ScreenCase{{1080, 1920}, {540, 960}, 1, {1080, 1920}},
                                           ScreenCase{{1080, 1920}, {800, 600}, 1, {1080, 1920}},
                                           ScreenCase{{1080, 1920}, {1000, 3000}, 1, {1080, 1920}},
                                           ScreenCase{{720, 1280}, {720, 1280}, 720.0f / 1080, {1080, 1920}},
                                           ScreenCase{{1080, 2400}, {540, 1200}, 1, {1080, 2400}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class RectLayout : public UiFixture {};

TEST_F(RectLayout, AParentThatChangesSizeCarriesItsChildrenByTheirAnchors) {
  GameObject* parent = make("panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  RectDef topLeft{{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}};
  GameObject* pinned = make("pinned", &parent->transform(), topLeft);
  GameObject* filled = make("filled", &parent->transform(), RectDef::stretch());
  // Offsets run from the anchors to the corners, so an inset of 5 is positive at the lower left
  // and negative at the upper right.
  rectOf(*filled).setOffsetMin({5, 5});
  rectOf(*filled).setOffsetMax({-5, -5});
  frame();
  // The panel covers x 340 to 740 and y 810 to 1110. The pinned square hangs 10 inside its
  // upper-left corner, which puts its lower-left at (350, 1050).
  expectRect(rectOf(*pinned), *canvas, {540 - 200 + 10, 960 + 150 - 10 - 50, 50, 50});
  expectRect(rectOf(*filled), *canvas, {540 - 195, 960 - 145, 390, 290});

  // No frame follows: children must already be in place when their corners are read. The panel now
  // covers x 240 to 840 and y 710 to 1210.
  rectOf(*parent).setSize({600, 500});
  expectRect(rectOf(*pinned), *canvas, {540 - 300 + 10, 960 + 250 - 10 - 50, 50, 50});
  expectRect(rectOf(*filled), *canvas, {540 - 295, 960 - 245, 590, 490});
  EXPECT_EQ(rectOf(*pinned).anchoredPosition(), (Vec2{10, -10}));
  EXPECT_EQ(rectOf(*filled).size(), (Vec2{590, 490}));
}

TEST_F(RectLayout, TweensOfTheTransformMoveTheRectangleAndItsAnchoredPosition) {
  GameObject* parent = make("panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  GameObject* item = make("item", &parent->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {40, 40}});
  // The parent's pivot is its centre, so its lower-left corner is at (-200, -150) and 50 more each
  // way gives (-150, -100).
  EXPECT_EQ(item->transform().localPosition(), (Vec3{-150, -100, 0})) << "anchored to the lower-left corner";
  tween::localMoveX(item->transform(), -100, 0.5f).setEase(Ease::Linear);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FLOAT_EQ(item->transform().localPosition().x, -100);
  // Measured from the left edge at -200, a local x of -100 is an anchored x of 100.
  EXPECT_FLOAT_EQ(rectOf(*item).anchoredPosition().x, 100);

  // The moved place is its anchored position now: a wider parent carries it along.
  rectOf(*parent).setSize({600, 300});
  // The left edge is now at -300, and the anchored 100 is kept.
  EXPECT_FLOAT_EQ(item->transform().localPosition().x, -200);
  tween::scale(item->transform(), 2.0f, 0.1f);
  frames(10);
  Vec2 corners[4];
  rectOf(*item).worldCorners(corners);
  EXPECT_NEAR(corners[2].x - corners[0].x, 80, 1e-3f) << "a scale tween scales the rectangle about its pivot";
}

TEST_F(RectLayout, AnObjectMovedToAnotherParentKeepsItsPlaceAndAnchorsToTheNewOne) {
  GameObject* left = make("left", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}});
  GameObject* right = make("right", nullptr, {{1, 1}, {1, 1}, {1, 1}, {-100, -100}, {300, 300}});
  GameObject* item = make("item", &left->transform(), {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {40, 40}});
  frame();
  expectRect(rectOf(*item), *canvas, {120, 130, 40, 40});
  // With true the place on the canvas is kept and the anchored position is recomputed; the band
  // below passes false and is laid out afresh.
  item->transform().setParent(&right->transform(), true);
  frame();
  expectRect(rectOf(*item), *canvas, {120, 130, 40, 40});
  // Lower-left of "right" is at (680, 1520) on the canvas.
  EXPECT_EQ(rectOf(*item).anchoredPosition(), (Vec2{120 - 680, 130 - 1520}));
  rectOf(*right).setSize({500, 500});  // grows down and left from its upper-right pivot
  // The new lower-left corner is (480, 1320). Adding the kept (-560, -1390) gives (-80, -70).
  expectRect(rectOf(*item), *canvas, {-80, -70, 40, 40});

  // A stretched rectangle takes its new parent's size, and what hangs on it moves along.
  GameObject* band = make("band", &left->transform(), RectDef::stretch());
  GameObject* tag = make("tag", &band->transform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
  frame();
  expectRect(rectOf(*tag), *canvas, {100 + 300 - 10, 100 + 300 - 10, 10, 10});
  band->transform().setParent(&right->transform(), false);
  frame();
  expectRect(rectOf(*band), *canvas, {480, 1320, 500, 500});
  expectRect(rectOf(*tag), *canvas, {980 - 10, 1820 - 10, 10, 10});
}

TEST_F(RectLayout, ACanvasOnACameraFillsItsViewInItsWorld) {
  GameObject* uiCam = engine.createObject("UICamera");
  uiCam->transform().setPosition({2, 3, -10});
  Camera* cam = uiCam->addComponent<Camera>();
  cam->setOrthographicSize(9.6f);
  cam->setDepth(10);
  // Giving the canvas a camera is enough to change its render mode, as checked below.
  canvas->setCamera(cam);
  int clicks = 0;
  Button* b = button("b", nullptr, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {108, 192}}, &clicks);
  frame();
  EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceCamera);
  // The orthographic size is half the view's height, so 19.2 world units span 1920 pixels, 0.01
  // each. The canvas centre falls on the camera's x and y.
  Vec2 c = canvas->canvasPointToWorld({540, 960});
  EXPECT_NEAR(c.x, 2, 1e-4f);
  EXPECT_NEAR(c.y, 3, 1e-4f);
  Vec2 corners[4];
  rectOf(b->gameObject()).worldCorners(corners);
  EXPECT_NEAR(corners[0].x, 2 + 5.4f - 1.08f, 1e-4f) << "a tenth of the width, at the lower-right corner";
  EXPECT_NEAR(corners[0].y, 3 - 9.6f, 1e-4f);
  EXPECT_NEAR(corners[2].y, 3 - 9.6f + 1.92f, 1e-4f);
  // The button is 108 x 192 pixels in the lower-right corner, so this is its middle.
  tap({1080 - 54, 96});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::ui::test
