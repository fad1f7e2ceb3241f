#pragma once
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/args.hpp"

namespace game {

class IGameFit {
 public:
  virtual ~IGameFit() = default;
};

class GameFitController final : public IGameFit {
 public:
  explicit GameFitController(const fw::Args& args)
      : camera_(args.getOr<eng::GameObject*>(0, nullptr)), background_(args.getOr<eng::GameObject*>(1, nullptr)) {}

 private:
  eng::Handle<eng::GameObject> camera_;
  eng::Handle<eng::GameObject> background_;
};

}  // namespace game
