/*
 * Drives an InputSystem with events pushed into SDL's own queue and reads the outcome from the
 * pointer state and the engine. The fixture opens a hidden 540 by 960 window, empties the queue
 * and installs the source; a test then pushes events and calls frame(), which lets the engine take
 * them in. Nothing pushed shows in the state before that frame.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input_source.hpp"

namespace eng::test {
namespace {

// The SDL source against real SDL events on a window of the dummy video driver.
class SdlInputSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an X display and no session bus, SDL's D-Bus start would launch a bus through X, and
    // libdbus leaks on that path; these tests need no bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // Override priority beats an SDL_VIDEODRIVER set in the environment. The hint is read during
    // the init call, so it has to come first and can be reset right after.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    window = SDL_CreateWindow("input", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Creating a window queues events of its own. They are pumped in and thrown away so that a
    // test's first frame sees just what the test pushed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input = &engine.addSystem(std::make_unique<InputSystem>(engine));
    input->setSource(createSdlInputSource());
  }
  // GoogleTest calls this even when an assertion in SetUp failed, so the window may still be null.
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Every type but motion is filled in as a button event, and button is ignored for motion.
  // Coordinates are SDL's, with y counted down from the top.
  void push(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window);
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window);
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  }
  void frame() {
    clock->advance(1.0 / 60.0);
    engine.frame();
  }

  // The clock must stay declared before the engine, whose initializer copies it into the config.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  InputSystem* input = nullptr;
  SDL_Window* window = nullptr;
};

TEST_F(SdlInputSource, ASourceThatDeliversNothingStillDrainsTheQueue) {
  input->setSource(createSdlInputSource(false));
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 160);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frame();
  EXPECT_FALSE(input->pointer().down);
  EXPECT_FALSE(input->pointer().held);
  EXPECT_TRUE(engine.hasFocus());
  // Pumping first brings in whatever still waits outside the queue; the peek with a null buffer
  // then just counts events.
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0) << "drained";
  input->press({10, 10});
  frame();
  EXPECT_TRUE(input->pointer().down) << "injected input still arrives";
}

TEST_F(SdlInputSource, TheLeftButtonIsThePrimaryPointerWithRowsCountedFromTheBottom) {
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 160);
  frame();
  const PointerState& p = input->pointer();
  EXPECT_TRUE(p.down);
  // Row 160 from the top is 960 - 160 = 800 from the bottom. The canvas position is twice that on
  // both axes: 540 and 1600.
  EXPECT_EQ(p.screenPosition, (Vec2{270, 800}));
  EXPECT_EQ(input->geometry().windowWidth, 540);
  EXPECT_EQ(input->geometry().windowHeight, 960);
  EXPECT_EQ(p.canvasPosition, (Vec2{540, 1600}));

  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
  push(SDL_MOUSEMOTION, 0, 300, 200);
  frame();
  EXPECT_TRUE(input->pointer().held);
  EXPECT_EQ(input->pointer().screenPosition, (Vec2{300, 760}));

  // The left button is still down here, so releasing the right one must not end the hold.
  push(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
  frame();
  EXPECT_TRUE(input->pointer().held);
  push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 200);
  frame();
  EXPECT_TRUE(input->pointer().up);
}

TEST_F(SdlInputSource, WindowFocusAndCloseReachTheEngine) {
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frame();
  EXPECT_FALSE(engine.hasFocus());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frame();
  EXPECT_TRUE(engine.hasFocus());
  EXPECT_FALSE(engine.quitRequested());
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  frame();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace eng::test
