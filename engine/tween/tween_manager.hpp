#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/system.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_id.hpp"

namespace eng {

class Engine;
class Object;
class Transform;

namespace detail {
struct TweenRegistry;
}

struct TweenSettings {
  // Expected numbers of live tweens (nested ones included) and sequences. More are allowed; the
  // first time either is exceeded a warning is logged.
  int tweenCapacity = 200;
  int sequenceCapacity = 50;
  // Kept as a setting only. Whatever its value, a tween whose target or owner has been destroyed
  // is killed without touching it or running its callbacks, and a failing callback is logged.
  bool safeMode = true;
  // The ease of new tweens (sequences and shakes start linear).
  Ease defaultEase = Ease::OutQuad;
};

// Plays every tween in the frame's tween phase. Installed on the engine on first use.
//
// A tween created during a frame first moves in the next frame's tween phase, so it never
// consumes time that passed before it existed (the scheduler treats its waits the same way).
class TweenManager final : public EngineSystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The tween manager of the current engine, installed on first use.
  static TweenManager& get();
  static TweenManager& of(Engine& engine);

  Engine& engine() const { return engine_; }
  const TweenSettings& settings() const;
  void setCapacity(int tweens, int sequences);
  void setSafeMode(bool on);
  bool safeMode() const;
  void setDefaultEase(Ease ease);

  // Each returns how many tweens and sequences it ended. They reach tweens inside sequences too:
  // such a tween stops acting while its sequence plays on.
  int kill(const TweenId& id, bool complete = false);
  int killTarget(Object& target, bool complete = false);
  int killAll(bool complete = false);

  // Live tweens (nested ones included) and live sequences.
  std::size_t tweenCount() const;
  std::size_t sequenceCount() const;

  void tweens() override;
  // Kills everything without callbacks; routines awaiting a tween get OperationCanceled.
  void shutdown() override;

  detail::TweenRegistry& registry() const { return *reg_; }

 private:
  Engine& engine_;
  std::shared_ptr<detail::TweenRegistry> reg_;
};

namespace tween {
// Shortcuts on the current engine's tween manager.
int kill(const TweenId& id, bool complete = false);
int killTarget(Object& target, bool complete = false);
int killTarget(Transform& target, bool complete = false);
int killAll(bool complete = false);
}  // namespace tween

}  // namespace eng
