#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
}

namespace game {

// Two copies of a sprite that take turns for an endless scroll: both move a step each frame, and
// the one that passes the target jumps behind the other.
class AnimLocalMoveLink final : public eng::Component {
 public:
  eng::Handle<eng::GameObject> Trans1, Trans2;
  eng::Vec2 TargetPos{};
  float Speed = 1;  // thousandths of a unit per frame
  bool IsAutoPlay = true;
  int Loops = -1;  // turns left; -1: forever

  void PlayAnim() { IsAutoPlay = true; }
  // For the template editor: the first copy's position becomes the target.
  void FillTargetPos();
  // One frame's work (the frame loop calls it).
  void Step();

 protected:
  void start() override;
  void update() override { Step(); }

 private:
  void Turn(eng::GameObject& mover, eng::GameObject& other);
  eng::Vec3 _VSpeed{};
};

}  // namespace game
