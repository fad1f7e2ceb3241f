#pragma once
#include <memory>

#include "engine/input/text_input.hpp"

namespace eng {

// The SDL keyboard: text events, Backspace and Enter. It watches events as SDL queues them, so it
// does not compete with the input source that drains the queue. Null while SDL video is not
// running (headless runs and tests).
std::unique_ptr<TextInputSource> createSdlTextInputSource();

}  // namespace eng
