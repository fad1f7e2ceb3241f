#pragma once
#include "engine/core/handle.hpp"
#include "engine/core/game_object.hpp"
#include "framework/core/args.hpp"

namespace game {

class IInput {
 public:
  virtual ~IInput() = default;
  virtual eng::GameObject* Camera() const = 0;
};

class InputController final : public IInput {
 public:
  explicit InputController(const fw::Args& args) : camera_(args.getOr<eng::GameObject*>(0, nullptr)) {}
  eng::GameObject* Camera() const override { return camera_.get(); }

 private:
  eng::Handle<eng::GameObject> camera_;
};

}  // namespace game
