#pragma once
#include <memory>

#include "engine/input/input_source.hpp"

namespace eng {

// Reads the SDL event queue: the left mouse button is the primary pointer (SDL turns the first
// touch into it; further touches are ignored), window focus, window close and quit, and the
// window's size. Only one source may read the queue: events it takes are gone for others.
std::unique_ptr<InputSource> createSdlInputSource();

}  // namespace eng
