#pragma once

namespace eng {

// A part of the engine that takes part in the frame (physics, tasks, tweens, input, render).
// The frame, in order: input, fixed steps, update, tasks, tweens, late update, end of frame
// (destruction, scene loads), render. Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input() {}
  // After the components' fixedUpdate of one step.
  virtual void fixedStep(float /*dt*/) {}
  // After the components' update.
  virtual void update() {}
  virtual void tasks() {}
  virtual void tweens() {}
  // After the components' lateUpdate.
  virtual void lateUpdate() {}
  virtual void render() {}
  // Called as the engine shuts down, before objects are destroyed.
  virtual void shutdown() {}
  // Called at focus loss and pause, after the components heard of it: the platform may end the
  // program from here on without a word, so what a system keeps for later must be done now.
  virtual void suspend() {}
};

}  // namespace eng
