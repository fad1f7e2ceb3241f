#pragma once
#include <functional>

#include "engine/tween/tween.hpp"

namespace eng {

class Engine;

// A timeline of tweens, pauses and callbacks that plays as one tween. The tweens put into it
// belong to it from then on: they no longer play on their own, and they end with it. Its
// contents can be changed only until it first plays and only while it is not itself inside
// another sequence. A sequence's ease (linear by default) shapes its whole timeline.
class Sequence final : public TweenOps<Sequence> {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& append(const TweenRef& t);
  // At the same place as the item added last.
  Sequence& join(const TweenRef& t);
  // At `seconds` from the start of the timeline.
  Sequence& insert(float seconds, const TweenRef& t);
  Sequence& appendInterval(float seconds);
  // Moves everything already in the timeline later by `seconds`.
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float seconds, std::function<void()> fn);
};

namespace tween {
// An empty sequence on the current engine's tween manager.
Sequence sequence();
Sequence sequence(Engine& engine);
}  // namespace tween

}  // namespace eng
