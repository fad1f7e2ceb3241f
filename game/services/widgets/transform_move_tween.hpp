/*
 * Holds the settings and running state of a local-position move. From, To and the Auto flags are
 * read once, at the first Begin, so changing them later has no effect; duration, easing and delays
 * are read as legs start.
 */
#pragma once
#include <functional>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace eng {
class Transform;
}

namespace game {

// Moves a transform between two local positions, once or back and forth.
class TransformMoveTween final : public eng::Component {
 public:
  eng::Handle<eng::GameObject> Target;  // none: this object
  eng::Vec3 From{}, To{};
  bool AutoOrigin = false, AutoTarget = false;
  float Duration = 1;
  float DelayBefore = 0;
  eng::Ease Ease = eng::Ease::Linear;
  bool PingPong = false;
  float PingPongDelay = 0, PongDelay = 0;
  std::function<void()> OnFinished, OnStopped;

  bool Playing() const { return tween_.isActive(); }
  void Begin();
  void Stop();
  bool Valid() const { return valid_; }

 private:
  void prepare();
  void leg(bool forward, float delay);
  void finish();
  eng::Transform* target() const;

  // Filled by prepare; Begin reads them only after checking valid_.
  std::optional<eng::Vec3> origin_, target_;
  // A missing target clears valid_ for good, because prepare runs once.
  bool prepared_ = false, valid_ = true, forward_ = false;
  eng::Tween tween_;
};

}  // namespace game
