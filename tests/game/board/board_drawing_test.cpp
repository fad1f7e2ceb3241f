/*
 * Draws a few balls in an offscreen window and compares pixels read back from the device with the
 * fill colours of their grades, before and after a merge. The board is emptied first, the balls
 * are placed by hand and given a second to settle, and only then are points sampled, because the
 * sample point comes from each ball's current position.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "tests/game/board/board_fixture.hpp"
#include "tests/support/window_options.hpp"

namespace {

using game::Ball;

// The board in a real (offscreen) window: the balls are drawn where their bodies are, with their
// faces, and a merge changes the drawn number.
TEST(BoardDrawing, BallsAreDrawnWithTheirFacesWhereTheyLie) {
  testing_support::GameHarness h(testing_support::windowOptions("dummy"));
  ASSERT_TRUE(h.bootToPlay());
  auto& device = eng::RenderSystem::find(h.engine())->device();
  if (std::string(device.backendName()) == "null") GTEST_SKIP() << "no offscreen window on this machine";
  auto* board = h.board();
  // Loops stop before the balls go back, so that no new ball drops into the picture.
  board->StopAllLoops();
  board->ReturnBoardBalls();
  auto& pools = h.service<game::IPoolController>();
  auto put = [&](int grade, eng::Vec2 at) -> Ball& {
    Ball* b = Ball::CreateInstance(pools);
    b->SetData(game::EBallType::ENormal, grade, game::EBallStaus::EInBoard);
    b->transform().setParent(board->Container(), false);
    // The world position is set after the parent, since changing the parent with false does not
    // preserve it.
    b->transform().setPosition({at.x, at.y, 0});
    b->SwitchStaus(game::EBallStaus::EInBoard);
    return *b;
  };
  Ball& a = put(3, {-1.0f, -7.3f});
  // The centres are 0.998 apart, a hair less than the diameter of 1.0 at grade 3, so the two touch
  // and can merge.
  put(3, {-0.002f, -7.3f});
  Ball& lone = put(7, {3.0f, -7.0f});
  h.advance(1.0);

  // A point of the disc away from the label: the face's fill colour, shaded a little.
  auto discColour = [&](const Ball& b) {
    auto* cam = eng::Camera::main(h.engine());
    const float r = b.RealRadius.x;
    eng::Vec2 canvas = cam->worldToCanvas(b.CenterPos() + eng::Vec2{0, -0.75f * r});
    eng::Image img = device.readPixels();
    // Canvas y grows upwards while image rows count from the top, so y = 0 is the last row.
    return img.at(static_cast<int>(canvas.x), img.height() - 1 - static_cast<int>(canvas.y));
  };
  auto near = [](eng::Rgba8 seen, eng::Color want) {
    eng::Rgba8 w = eng::Rgba8::from(want);
    // Up to 69 of 255 per channel may differ, which leaves room for the shading of the disc.
    return std::abs(seen.r - w.r) < 70 && std::abs(seen.g - w.g) < 70 && std::abs(seen.b - w.b) < 70;
  };
  EXPECT_TRUE(near(discColour(a), game::BallFaces::FillColor(3)));
  EXPECT_TRUE(near(discColour(lone), game::BallFaces::FillColor(7)));

  h.tapWorld(a.CenterPos());
  h.advance(1.0);
  EXPECT_EQ(a.Number(), 16);
  EXPECT_TRUE(near(discColour(a), game::BallFaces::FillColor(4))) << "the merged ball shows its new face";
  // Only runs with this variable set keep a picture, and whether it could be saved does not affect
  // the result.
  if (const char* out = std::getenv("TAPMERGE_SCREENSHOT_DIR"))
    device.saveScreenshot(std::string(out) + "/board.png");
}

}  // namespace
