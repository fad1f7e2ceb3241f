/*
 * Drives the input system one engine frame at a time on a virtual clock and checks what game code
 * sees in its update. Events queued by calls, or polled from a source, wait for the input phase of
 * the next frame, which runs before the component updates. There they become pointer state, window
 * geometry, or focus, pause and quit on the engine. A probe component records the pointer in each
 * update, so a test usually queues events, runs a frame and looks at the last record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"

namespace eng::test {
namespace {

// Records what the pointer looked like in each frame's update, as game code would see it.
class PointerProbe final : public Component {
 public:
  // Copied in each frame, because the pointer state changes with the next one.
  struct Seen {
    bool down, held, up;
    Vec2 position;
  };
  std::vector<Seen> frames;

 protected:
  void update() override {
    const PointerState& p = InputSystem::of(engine()).pointer();
    frames.push_back({p.down, p.held, p.up, p.screenPosition});
  }
};

// Logs each callback in order, so a test can tell one change from a repeated call.
class FocusProbe final : public Component {
 public:
  std::vector<bool> focus, pause;

 protected:
  void onApplicationFocus(bool f) override { focus.push_back(f); }
  void onApplicationPause(bool p) override { pause.push_back(p); }
};

class InputTest : public ::testing::Test {
 protected:
  // The engine owns the system, and the test keeps a reference to it.
  InputTest() : input(engine.addSystem(std::make_unique<InputSystem>(engine))) {
    probe = engine.createObject("probe")->addComponent<PointerProbe>();
  }
  void frame() {
    clock->advance(1.0 / 60.0);
    engine.frame();
  }
  // Needs at least one frame to have run, since back() on an empty list is undefined.
  PointerProbe::Seen last() const { return probe->frames.back(); }

  // Members are built in this order: the clock before the engine that shares it, and the engine
  // before the system that the constructor adds to it.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  InputSystem& input;
  PointerProbe* probe = nullptr;
};

// In the press frame down and held are both set; in the release frame up is set and held is
// already clear. Down and up last one frame each.
TEST_F(InputTest, APressIsDownForOneFrameThenHeldUntilItsRelease) {
  frame();
  EXPECT_FALSE(last().down || last().held || last().up);

  input.press({100, 200});
  EXPECT_FALSE(input.pointer().down);  // nothing changes before the input phase
  frame();
  EXPECT_TRUE(last().down);
  EXPECT_TRUE(last().held);
  EXPECT_FALSE(last().up);
  EXPECT_EQ(last().position, (Vec2{100, 200}));

  input.move({110, 210});
  frame();
  EXPECT_FALSE(last().down);
  EXPECT_TRUE(last().held);
  EXPECT_EQ(last().position, (Vec2{110, 210}));
  // 110 - 100 and 210 - 200. The delta belongs to one frame, so the next frame without a move has
  // zero.
  EXPECT_EQ(input.pointer().screenDelta, (Vec2{10, 10}));

  frame();
  EXPECT_TRUE(last().held);
  EXPECT_EQ(input.pointer().screenDelta, (Vec2{0, 0}));

  input.release({120, 220});
  frame();
  EXPECT_FALSE(last().down);
  EXPECT_FALSE(last().held);
  EXPECT_TRUE(last().up);

  frame();
  EXPECT_FALSE(last().down || last().held || last().up);
}

// A frame takes at most one press or release and leaves the rest queued, so that game code misses
// none. The tap and the press and release after it make four transitions, spread over four frames;
// the fifth frame is idle.
TEST_F(InputTest, ATapWithinOneFrameIsSeenDownThenUpInTwoFrames) {
  input.tap({5, 5});
  input.press({7, 7});
  input.release({8, 8});
  std::vector<std::tuple<bool, bool, bool>> seen;
  for (int i = 0; i < 5; ++i) {
    frame();
    seen.emplace_back(last().down, last().held, last().up);
  }
  using T = std::tuple<bool, bool, bool>;
  EXPECT_EQ(seen, (std::vector<T>{T{true, true, false}, T{false, false, true}, T{true, true, false},
                                  T{false, false, true}, T{false, false, false}}));
  EXPECT_EQ(input.pendingCount(), 0u);
}

// The first frame takes the press and the move after it, but stops before the release, so it ends
// at 2, 2. The second takes the release and the last move, ending at 4, 4.
TEST_F(InputTest, MovesBeforeTheNextPressStayInTheirFrame) {
  input.press({1, 1});
  input.move({2, 2});
  input.release({3, 3});
  input.move({4, 4});
  frame();
  EXPECT_TRUE(last().down);
  EXPECT_EQ(last().position, (Vec2{2, 2}));
  frame();
  EXPECT_TRUE(last().up);
  EXPECT_EQ(last().position, (Vec2{4, 4}));
}

// A release while the pointer is up, or a press while it is down, changes no button state and uses
// up no frame. The second press still moves the pointer, to 3, 3 in the same frame as the first.
TEST_F(InputTest, ARepeatedPressOrAStrayReleaseIsNoTransition) {
  input.release({1, 1});
  frame();
  EXPECT_FALSE(last().up);
  input.press({2, 2});
  input.press({3, 3});
  frame();
  EXPECT_TRUE(last().down);
  EXPECT_EQ(last().position, (Vec2{3, 3}));
  frame();
  EXPECT_TRUE(last().held);
  EXPECT_FALSE(last().down);
}

// A point in window pixels and the canvas position it must map to. The canvas measures 1080 x 1920
// units whatever the window size.
struct GeometryCase {
  int windowW, windowH;
  Vec2 screen;
  Vec2 canvas;
  // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
  // reports.
  friend void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.windowW << "x" << c.windowH << " at (" << c.screen.x << ", " << c.screen.y << ")";
  }
};

class InputGeometry : public InputTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(InputGeometry, CanvasPositionUndoesTheLetterbox) {
  const GeometryCase& c = GetParam();
  input.setWindowSize(c.windowW, c.windowH);
  input.press(c.screen);
  frame();
  EXPECT_NEAR(input.pointer().canvasPosition.x, c.canvas.x, 1e-3f);
  EXPECT_NEAR(input.pointer().canvasPosition.y, c.canvas.y, 1e-3f);
  // Maps back as well, so an error in either direction shows.
  Vec2 back = input.geometry().canvasToScreen(input.pointer().canvasPosition);
  EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, InputGeometry,
    ::testing::Values(GeometryCase{1080, 1920, {540, 960}, {540, 960}},  // the reference screen
                      GeometryCase{540, 960, {270, 480}, {540, 960}},    // half size
                      GeometryCase{540, 960, {0, 0}, {0, 0}},
                      GeometryCase{540, 960, {540, 960}, {1080, 1920}},
                      // 800 x 600: the canvas is 337.5 wide, centred from x = 231.25
                      GeometryCase{800, 600, {231.25f, 0}, {0, 0}}, GeometryCase{800, 600, {400, 300}, {540, 960}},
                      // 1000 x 3000: the canvas is 1777.8 high, centred from y = 611.1
                      GeometryCase{1000, 3000, {500, 1500}, {540, 960}},
                      GeometryCase{1000, 3000, {0, 3000 - 611.1111f}, {0, 1920}}),
    [](const auto& info) {
      // Several cases share a window size, and GoogleTest needs unique names, so the index is
      // added.
      return "window" + std::to_string(info.param.windowW) + "x" + std::to_string(info.param.windowH) + "_" +
             std::to_string(info.index);
    });

TEST_F(InputTest, FocusPauseAndQuitGoToTheEngine) {
  auto* focus = engine.createObject("focus")->addComponent<FocusProbe>();
  frame();
  input.queue({InputEvent::Kind::FocusLost});
  input.queue({InputEvent::Kind::Paused});
  // These events wait for the input phase too, so the engine still has focus here.
  EXPECT_TRUE(engine.hasFocus());
  frame();
  EXPECT_FALSE(engine.hasFocus());
  input.queue({InputEvent::Kind::Resumed});
  input.queue({InputEvent::Kind::FocusGained});
  frame();
  EXPECT_TRUE(engine.hasFocus());
  // One entry per change: the component heard of each loss and gain once.
  EXPECT_EQ(focus->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(focus->pause, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine.quitRequested());
  input.queue({InputEvent::Kind::Quit});
  frame();
  EXPECT_TRUE(engine.quitRequested());
}

// A platform source that hands over a script of events, one batch per poll.
class ScriptedSource final : public InputSource {
 public:
  explicit ScriptedSource(std::vector<std::vector<InputEvent>> batches) : batches_(std::move(batches)) {}
  // Appends to the caller's list; once the batches run out, a poll adds nothing.
  void poll(std::vector<InputEvent>& out) override {
    if (next_ < batches_.size()) out.insert(out.end(), batches_[next_].begin(), batches_[next_].end());
    ++next_;
  }

 private:
  std::vector<std::vector<InputEvent>> batches_;
  std::size_t next_ = 0;
};

TEST_F(InputTest, APlatformSourceIsPolledInTheInputPhase) {
  InputEvent resized{InputEvent::Kind::WindowResized};
  resized.width = 540;
  resized.height = 960;
  // The resize and the press share a batch, and the press must be mapped with the new size: 270 /
  // 540 * 1080 = 540 and 480 / 960 * 1920 = 960. The empty second batch makes the frame in which
  // the pointer is just held.
  input.setSource(std::make_unique<ScriptedSource>(std::vector<std::vector<InputEvent>>{
      {resized, {InputEvent::Kind::PointerDown, {270, 480}}}, {}, {{InputEvent::Kind::PointerUp, {270, 480}}}}));
  frame();
  EXPECT_TRUE(last().down);
  EXPECT_EQ(input.geometry().windowWidth, 540);
  EXPECT_EQ(input.pointer().canvasPosition, (Vec2{540, 960}));
  frame();
  EXPECT_TRUE(last().held);
  frame();
  EXPECT_TRUE(last().up);
}

// find only looks and gives null when there is no system; of installs one on first use and returns
// the same one afterwards.
TEST(InputSystemOf, InstallsOneSystemPerEngine) {
  Engine engine{EngineConfig{std::make_shared<VirtualClock>()}};
  EXPECT_EQ(InputSystem::find(engine), nullptr);
  InputSystem& a = InputSystem::of(engine);
  EXPECT_EQ(&InputSystem::of(engine), &a);
  EXPECT_EQ(InputSystem::find(engine), &a);
}

}  // namespace
}  // namespace eng::test
