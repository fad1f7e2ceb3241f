/*
 * Hands over injected events first, then the source's, emptying the buffer.
 */
#include "engine/input/text_input.hpp"

namespace eng {

std::vector<TextInputEvent> TextInput::take() {
  if (source_) source_->poll(pending_);
  std::vector<TextInputEvent> out;
  out.swap(pending_);
  return out;
}

}  // namespace eng
