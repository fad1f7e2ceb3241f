#pragma once
#include <functional>

#include "engine/core/component.hpp"

namespace eng {

class GameObject;

// One animation clip: `sample` poses the object at a time from 0 to `length` seconds.
struct AnimationClip {
  float length = 1;
  bool loop = false;
  std::function<void(GameObject&, float)> sample;
};

// Plays one clip on its object in game time. A clip that does not loop ends posed at its length.
class ClipAnimation final : public Component {
 public:
  AnimationClip clip;
  bool playAutomatically = false;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace eng
