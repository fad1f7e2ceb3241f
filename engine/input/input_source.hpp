#pragma once
#include <vector>

#include "engine/input/input_event.hpp"

namespace eng {

// A source of platform events (the SDL event queue); polled at the start of each input phase.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends what happened since the last poll.
  virtual void poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
