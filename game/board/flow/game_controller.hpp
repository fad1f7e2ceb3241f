#pragma once
#include "engine/async/task.hpp"
#include "game/shell/events/game_status.hpp"

namespace game {

class IGameController {
 public:
  virtual ~IGameController() = default;
  virtual eng::Task<void> PreLoad() = 0;
  virtual EGameStatus Status() const = 0;
};

class GameController final : public IGameController {
 public:
  GameController();
  ~GameController() override;
  eng::Task<void> PreLoad() override { co_return; }
  EGameStatus Status() const override { return status_; }

 private:
  EGameStatus status_ = EGameStatus::Ready;
  std::uint64_t handler_ = 0;
};

}  // namespace game
