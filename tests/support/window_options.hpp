#pragma once
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/game_harness.hpp"

namespace testing_support {

// The program in a window drawn by the software renderer, so that its pixels are the same on
// every machine; SDL_RENDER_DRIVER, when set, names another renderer to take the pictures with.
// "x11" is a real window on the X server (the test script runs Xvfb); "dummy" is SDL's offscreen
// one, which needs no X server.
inline GameHarness::Options windowOptions(std::string videoDriver = "x11") {
  GameHarness::Options options;
  options.configure = [videoDriver = std::move(videoDriver)](game::ProgramOptions& po) {
    po.headless = false;
    po.videoDriver = videoDriver;
    const char* renderer = std::getenv("SDL_RENDER_DRIVER");
    po.softwareRenderer = !renderer || !*renderer;
    // Tests step their own clock: the window never waits for the display or a deadline.
    po.paced = false;
    // Tests tap through the input system: windows of other tests mapped on the same X server must
    // not move this game's pointer or take its focus.
    po.desktopInput = false;
  };
  return options;
}

}  // namespace testing_support
