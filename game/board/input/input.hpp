#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "framework/core/args.hpp"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

// The touch poll: a press of the primary pointer becomes a point cast on the board.
class IInput {
 public:
  virtual ~IInput() = default;
  virtual void CardPointer(eng::GameObject* obj) = 0;
  virtual void CardBeginDrag(eng::GameObject* obj) = 0;
  virtual void CardDrop(const std::string& name) = 0;
  virtual void CardEndDrag(eng::GameObject* obj, eng::Vec2 worldPoint) = 0;
  virtual void CardDraging(eng::Vec2 worldPoint) = 0;
  virtual void OnUpdate() = 0;
};

class InputController final : public IInput {
 public:
  // The camera argument is not used: the controller works with the scene's main camera.
  explicit InputController(const fw::Args& args);

  void CardPointer(eng::GameObject*) override {}
  void CardBeginDrag(eng::GameObject* obj) override;
  void CardDrop(const std::string&) override {}
  void CardEndDrag(eng::GameObject*, eng::Vec2) override {}
  void CardDraging(eng::Vec2) override {}
  void OnUpdate() override;

  eng::Camera* camera() const;

 private:
  mutable eng::Handle<eng::Camera> camera_;
};

}  // namespace game
