#pragma once
#include <memory>

#include "engine/input/input_source.hpp"

namespace eng {

// Reads the SDL event queue: the left mouse button is the primary pointer (SDL turns the first
// touch into it; further touches are ignored), window focus, window close and quit, and the
// window's size. Only one source may read the queue: events it takes are gone for others.
// With `deliver` false the queue is still drained but nothing is passed on: for windows whose
// input is injected (tests), where the desktop's own pointer and focus changes (another window
// mapped under the pointer, say) must not reach the game.
std::unique_ptr<InputSource> createSdlInputSource(bool deliver = true);

}  // namespace eng
